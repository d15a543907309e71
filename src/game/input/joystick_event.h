#pragma once

#include "platform/engine.h"
#include "platform/shooter.h"
#include "platform/touch_joystick.h"

namespace game {

// Listens to the movement joystick: while it is held the player walks
// forward at full input whatever way the stick points; pushed far along its
// vertical axis it sprints (weapon lowered), and released it stops and lets
// the weapon fire again.
class JoystickEvent : public eng::Component {
 public:
  // False from the moment the stick is pushed into its sprint range until it
  // is released; the weapon may only fire again after a sprint while true.
  static inline bool joystickended = true;
  eng::GameObject* playerObj = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  static void Describe(eng::TypeBuilder<JoystickEvent>& t);

  // The handlers, public so tests can feed events directly.
  void MoveStart(const touch::JoystickMove& m);
  void Move(const touch::JoystickMove& m);
  void MoveEnd(const touch::JoystickMove& m);

 private:
  shooter::ShooterWeapon* CurrentWeapon() const;
  shooter::ShooterWalker* walker_ = nullptr;
  shooter::ShooterInput* input_ = nullptr;
  shooter::ShooterPlayer* player_ = nullptr;
  shooter::ShooterWeaponSet* weaponSet_ = nullptr;
  int startId_ = 0, moveId_ = 0, endId_ = 0;
  bool strafed_ = false;  // the walker's sideways input is ours to clear
};

}  // namespace game
