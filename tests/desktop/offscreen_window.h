// A hidden window on SDL's offscreen video driver, so the checks run on
// machines without a display.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "runtime/desktop/desktop_window.h"

namespace eng::desktop {

inline std::unique_ptr<DesktopWindow> OpenOffscreenWindow(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.hidden = true;
  options.vsync = false;
  return std::make_unique<DesktopWindow>(options);
}

}  // namespace eng::desktop
