#pragma once

#include "platform/engine.h"

namespace game {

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

  void LateUpdate() override;
  static void Describe(eng::TypeBuilder<ScreenEdgeMarker>& t);
};

}  // namespace game
