// What the game's own fingers need to know of the screen: the desktop controls
// and the autoplay bot both press the on-screen controls with made-up touches.
#pragma once

#include <glm/geometric.hpp>

#include "platform/engine.h"

namespace game {

// The picture if a finger could press it now, else null.
inline const eng::ScreenPicture* Shown(const eng::ScreenPicture* p) {
  return p && p->isActiveAndEnabled() ? p : nullptr;
}

// The index in the touch list of the finger at `pixel` (origin top-left), or -1.
inline int ListIndex(eng::Vec2 pixel) {
  const auto& touches = eng::input::Touches();
  const float h = float(eng::app::ScreenHeight());
  for (size_t i = 0; i < touches.size(); ++i) {
    const eng::Vec2 p{touches[i].position.x, h - touches[i].position.y};
    if (glm::distance(p, pixel) < 0.5f) return int(i);
  }
  return -1;
}

}  // namespace game
