#pragma once

#include "platform/engine.h"

namespace game {

// Turns each touch into named messages, every physics step: to its own
// object about touches on the object's picture and about all touches, and
// to the 3D object under the touch. Derived components receive them by
// declaring handlers with the message names.
class TouchLogic : public eng::Component {
 public:
  static inline int currTouch = 0;
  eng::Ray ray;
  eng::RaycastHit rayHitInfo;
  int touch2Watch = 64;  // 64: no touch followed

  void FixedUpdate() override;
  static void Describe(eng::TypeBuilder<TouchLogic>& t);
};

}  // namespace game
