/*
 * Turns movement-joystick events into walking and sprinting on the player's components. OnEnable
 * subscribes the handlers, and Start caches the components found from playerObj. Move sets the
 * walker's inputs and the sprint flags from the stick, and MoveEnd clears them. The cached
 * pointers may be null, so the handlers check them before use.
 */
#include "game/input/joystick_event.h"

#include <cmath>

#include "game/input/control_settings.h"

namespace game {

namespace {
constexpr const char* kMovementJoystick = "Move_Turn_Joystick";

// Id 0 means no subscription, so dropping the same id again does nothing.
void Drop(int& id) {
  if (id) touch::VirtualJoystick::Unsubscribe(id);
  id = 0;
}
}  // namespace

void JoystickEvent::OnEnable() {
  startId_ = touch::VirtualJoystick::OnMoveStart([this](const auto& m) { MoveStart(m); });
  moveId_ = touch::VirtualJoystick::OnMove([this](const auto& m) { Move(m); });
  endId_ = touch::VirtualJoystick::OnMoveEnd([this](const auto& m) { MoveEnd(m); });
}

void JoystickEvent::OnDisable() {
  Drop(startId_);
  Drop(moveId_);
  Drop(endId_);
}

void JoystickEvent::OnDestroy() {
  Drop(moveId_);
  Drop(endId_);
}

void JoystickEvent::Start() {
  // Static, so it outlives the component: a sprint cut short by a teardown could otherwise leave
  // it false.
  joystickended = true;
  if (!playerObj) return;
  walker_ = playerObj->GetComponent<shooter::ShooterWalker>();
  input_ = playerObj->GetComponent<shooter::ShooterInput>();
  player_ = playerObj->GetComponent<shooter::ShooterPlayer>();
  if (player_) weaponSet_ = player_->weaponSet;
  if (!weaponSet_) weaponSet_ = playerObj->GetComponentInChildren<shooter::ShooterWeaponSet>(true);
}

shooter::ShooterWeapon* JoystickEvent::CurrentWeapon() const {
  // The set may have been wired by the player after our start.
  shooter::ShooterWeaponSet* set = weaponSet_;
  if (!set && player_) set = player_->weaponSet;
  return set ? set->CurrentWeapon() : nullptr;
}

void JoystickEvent::MoveStart(const touch::JoystickMove&) {}

void JoystickEvent::Move(const touch::JoystickMove& m) {
  if (m.name != kMovementJoystick) return;
  const bool strafe = ControlValue(kJoystickStyle) == kMoveAndStrafe;
  if (walker_) {
    walker_->moving = true;
    // "Move and strafe": the stick walks where it points, sideways and
    // backwards too; the look area alone turns.
    walker_->inputY = strafe ? m.axis.y : 1;
    // After a switch away from strafing mid-push, the old strafed_ lets one zero through to clear
    // the sideways input; after that inputX is left alone. Hence strafed_ is updated last.
    if (strafe || strafed_) walker_->inputX = strafe ? m.axis.x : 0;
    strafed_ = strafe;
  }
  // Between 0.5 and 0.7, and at exactly 0, neither branch runs and the last state stays: easing
  // from 0.8 to 0.6 keeps sprinting, 0.4 ends it.
  const float y = m.axis.y;
  shooter::ShooterWeapon* weapon = CurrentWeapon();
  // Walking backwards never sprints.
  if ((y != 0 && std::fabs(y) < 0.5f) || (strafe && y <= -0.5f)) {
    if (input_) input_->sprintHold = false;
    if (weapon) {
      // True while walking and false in a sprint, the reverse of the walker's sprintActive.
      weapon->sprintState = true;
      weapon->canShoot = true;
    }
    if (walker_) walker_->sprintActive = false;
  } else if (std::fabs(double(y)) >= 0.7) {
    // Compared in double precision: the float nearest 0.7 lies just below it.
    joystickended = false;
    if (input_) input_->sprintHold = true;
    if (weapon) {
      weapon->sprintState = false;
      weapon->canShoot = false;
    }
    if (walker_) walker_->sprintActive = true;
  }
}

void JoystickEvent::MoveEnd(const touch::JoystickMove& m) {
  if (m.name != kMovementJoystick) return;
  if (walker_) {
    walker_->moving = false;
    walker_->inputY = 0;
    if (strafed_) walker_->inputX = 0;
  }
  strafed_ = false;
  if (shooter::ShooterWeapon* weapon = CurrentWeapon()) {
    weapon->canShoot = true;
    weapon->sprintState = true;
  }
  if (walker_) walker_->sprintActive = false;
  if (input_) input_->sprintHold = false;
  joystickended = true;
}

void JoystickEvent::Describe(eng::TypeBuilder<JoystickEvent>& t) {
  t.Shared("joystickended", &JoystickEvent::joystickended)
      .Field("playerObj", &JoystickEvent::playerObj);
}
SF_COMPONENT(JoystickEvent);

}  // namespace game
