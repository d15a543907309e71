// The immediate-mode GUI's state during one pass.
#pragma once

#include <vector>

#include "platform/gui.h"
#include "runtime/core/world.h"

namespace eng {

struct World::GuiState {
  enum class Event { Repaint, PointerDown, PointerUp } event = Event::Repaint;
  Vec2 eventPos{0.f};  // window pixels, origin top-left
  Mat4 matrix{1.f};
  std::vector<Vec2> groups;  // accumulated offsets of open groups
  gui::Skin skin;
  gui::Skin defaultSkin;
  const void* owner = nullptr;  // the component whose pass runs
  int controlCounter = 0;
  const void* hotOwner = nullptr;
  int hotControl = 0;
  std::vector<Draw2D>* out = nullptr;    // null when nothing is drawn this frame
  std::vector<Draw2D>* ahead = nullptr;  // what is to be made ahead, not drawn
  std::string componentName;
};

}  // namespace eng
