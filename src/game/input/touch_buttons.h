#pragma once

#include "platform/engine.h"
#include "platform/shooter.h"

namespace game {

// Fills the framework's input state from the five on-screen buttons each
// frame: a touch that begins on a button presses it; the press lasts until
// any finger is lifted (reload: until a finger is lifted on the reload
// button). Moved or resting touches change nothing.
class TouchButtons : public eng::Component {
 public:
  shooter::ShooterInput* input = nullptr;  // null = the one on this object

  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<TouchButtons>& t);
};

}  // namespace game
