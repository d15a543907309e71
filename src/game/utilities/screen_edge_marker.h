#pragma once

#include <vector>

#include "platform/engine.h"

namespace game {

// Where a marker of half size `half` centred at `at` goes so that it lies on
// none of `clear` (canvas units): moved along the line to `towards` (the
// screen's middle) until it is off each one it covers, so it still points
// the way it did. A rectangle that holds `towards` itself is left alone.
eng::Vec2 KeepClear(eng::Vec2 at, eng::Vec2 half, eng::Vec2 towards,
                    const std::vector<eng::Rect>& clear);

// Keeps a screen picture over a point of the world as the main camera sees
// it, and at the nearest point of the screen's edge (inset by `margin`)
// while the point is off screen or behind the camera, so the player always
// knows which way to go.
class ScreenEdgeMarker : public eng::Component {
 public:
  eng::GameObject* target = nullptr;
  eng::Vec3 offset{0, 2.5f, 0};  // above the target's origin
  float margin = 60;             // canvas units from the edge
  bool atEdge = false;           // read-out: the target is off screen
  // Parts of the screen the marker never covers (canvas units), such as the
  // HUD's read-outs; set by whoever owns them.
  std::vector<eng::Rect> keepClear;

  void LateUpdate() override;
  static void Describe(eng::TypeBuilder<ScreenEdgeMarker>& t);
};

}  // namespace game
