// Shows the renderer on its own: a mission-like yard with a HUD.
//   sf_render_demo [--width W] [--height H] [--frames N] [--screenshot out.png] [--no-vsync]
//                  [--overview] [--menu] [--low] [--scale S] [--device]
// --scale draws the 3D view at that fraction of the window's resolution;
// --device takes the settings the game picks for this GPU (adaptive scale).
// With --screenshot the demo draws N frames (default 1), writes the last one
// and exits; otherwise it runs until the window closes (Esc quits, F11
// toggles fullscreen).
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/desktop/demo_scene.h"
#include "runtime/desktop/desktop_events.h"
#include "runtime/desktop/desktop_window.h"
#include "runtime/desktop/gl_renderer.h"
#include "runtime/desktop/screenshot.h"

using namespace eng::desktop;

int main(int argc, char** argv) {
  WindowOptions options;
  std::string screenshot;
  int frames = -1;
  bool overview = false, menu = false, device = false;
  float scale = 0;
  RendererOptions renderOptions;
  for (int i = 1; i < argc; ++i) {
    auto next = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "sf_render_demo: %s needs a value\n", flag);
        std::exit(2);
      }
      return argv[++i];
    };
    if (!std::strcmp(argv[i], "--width"))
      options.width = std::atoi(next("--width"));
    else if (!std::strcmp(argv[i], "--height"))
      options.height = std::atoi(next("--height"));
    else if (!std::strcmp(argv[i], "--frames"))
      frames = std::atoi(next("--frames"));
    else if (!std::strcmp(argv[i], "--screenshot"))
      screenshot = next("--screenshot");
    else if (!std::strcmp(argv[i], "--no-vsync"))
      options.vsync = false;
    else if (!std::strcmp(argv[i], "--menu"))
      menu = true;
    else if (!std::strcmp(argv[i], "--overview"))
      overview = true;
    else if (!std::strcmp(argv[i], "--low")) {
      renderOptions.shadows = false;
      renderOptions.fastTextures = true;
    } else if (!std::strcmp(argv[i], "--scale")) {
      scale = float(std::atof(next("--scale")));
      if (!(scale > 0.05f && scale <= 1)) {
        std::fprintf(stderr, "sf_render_demo: --scale must be in (0.05, 1]\n");
        return 2;
      }
    } else if (!std::strcmp(argv[i], "--device")) {
      device = true;
    } else {
      std::fprintf(stderr, "sf_render_demo: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (options.width <= 0 || options.height <= 0) {
    std::fprintf(stderr, "sf_render_demo: --width and --height must be positive\n");
    return 2;
  }
  if (!screenshot.empty() && frames < 1) frames = 1;

  DesktopWindow window(options);
  if (!window.Ok()) {
    std::fprintf(stderr, "sf_render_demo: %s\n", window.Error().c_str());
    return 1;
  }
  if (device) renderOptions = DeviceRendererOptions();
  if (scale > 0) {
    renderOptions.renderScale = scale;
    renderOptions.frameBudgetMs = 0;
  }
  GlRenderer renderer(renderOptions);
  if (!renderer.Ok()) {
    std::fprintf(stderr, "sf_render_demo: %s\n", renderer.Error().c_str());
    return 1;
  }

  DemoScene scene;
  InputFrameEvents input;
  const Uint64 start = SDL_GetPerformanceCounter();
  for (int frame = 0; frames < 0 || frame < frames; ++frame) {
    PumpEvents(window, input);
    if (input.quit) break;
    bool quit = false;
    for (const auto& [key, down] : input.keys) {
      if (down && key == "escape") quit = true;
      if (down && key == "f11") window.ToggleFullscreen();
    }
    if (quit) break;
    // Screenshots use a fixed clock so they are the same on every run.
    const float seconds = screenshot.empty() ? float(SDL_GetPerformanceCounter() - start) /
                                                   float(SDL_GetPerformanceFrequency())
                                             : float(frame) / 60.f;
    if (menu)
      BuildDemoMenu(scene, window.PixelWidth(), window.PixelHeight(), seconds);
    else
      BuildDemoScene(scene, window.PixelWidth(), window.PixelHeight(), seconds, 36, overview);
    renderer.Render(scene.frame);
    if (!screenshot.empty() && frame == frames - 1) {
      std::string error;
      if (!WritePng(renderer.ReadPixels(), screenshot, &error)) {
        std::fprintf(stderr, "sf_render_demo: %s\n", error.c_str());
        return 1;
      }
    }
    window.SwapWindow();
  }
  return 0;
}
