#pragma once

#include "platform/engine.h"
#include "platform/shooter.h"

namespace game {

// The aim help of the Controls page, in a mission: finds each frame whether
// the crosshair is on a visible enemy (the first thing straight ahead of the
// view is a living enemy), slows the look there when aim assist is on, and
// fires while it is there when auto-fire is on. It never turns the view.
// Idle, and free, while both settings are off.
class AimHelp : public eng::Component {
 public:
  static constexpr float kAssistSlowdown = 0.5f;
  static inline bool onEnemy = false;

  shooter::ShooterInput* input = nullptr;
  eng::Camera* view = nullptr;  // the player's camera; the main camera when unset
  float range = 200;            // metres; farther enemies are not helped with

  void Update() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<AimHelp>& t);

 private:
  const eng::Camera* View() const;
  void StopFiring();
  bool firing_ = false;  // fireHold is ours, not a finger's
};

}  // namespace game
