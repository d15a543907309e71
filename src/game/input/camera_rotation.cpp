#include "game/input/camera_rotation.h"

#include <algorithm>

#include "game/input/control_settings.h"

namespace game {

void Camera_Rotation::Start() {
  if (!player) return;
  eng::Vec3 e = player->transform().eulerAngles();
  // Euler angles come back in 0..360; a view tilted slightly up reads 350,
  // which the pitch limit would otherwise snap to 80 on the first drag.
  pitch = e.x > 180 ? e.x - 360 : e.x;
  yaw = e.y;
}

bool Camera_Rotation::Following() const {
  return touch2Watch != 64 && touch2Watch < eng::input::TouchCount();
}

// Adds this frame's movement of the followed finger, once per frame, whether
// a step runs in it or not.
void Camera_Rotation::Gather() {
  const long frame = eng::time::FrameCount();
  if (frame == gathered_) return;
  gathered_ = frame;
  if (Following()) pending_ += eng::input::GetTouch(touch2Watch).deltaPosition;
}

void Camera_Rotation::Update() {
  Gather();
}

void Camera_Rotation::FixedUpdate() {
  ++step_;
  TouchLogic::FixedUpdate();
}

void Camera_Rotation::OnTouchBegan() {
  touch2Watch = currTouch;
  // A new finger starts with nothing owed; it has not moved in its first frame.
  pending_ = eng::Vec2(0.f);
  gathered_ = eng::time::FrameCount();
}

// A moved finger always turns (by nothing when the followed one stood
// still, which still sets the roll back to 0); a resting or lifted finger
// only turns by movement the steps have not seen yet.
// In a step that has turned already, only a further moved finger turns
// again, by the same movement.
void Camera_Rotation::Turn(bool moved) {
  if (!Following()) return;
  Gather();
  eng::Vec2 d = pending_;
  if (turnedStep_ == step_) {
    if (!moved) return;
    d = stepTurn_;
  } else {
    if (!moved && pending_ == eng::Vec2(0.f)) return;
    pending_ = eng::Vec2(0.f);
    turnedStep_ = step_;
    stepTurn_ = d;
  }
  const float dy = d.y, dx = d.x;
  const float dt = eng::time::DeltaTime();
  const LookScale s = CurrentLookScale();
  pitch = pitch - dt * (dy * rotateSpeed * float(invertPitch) * s.pitch);
  yaw = yaw + dt * (dx * rotateSpeed * float(invertPitch) * s.yaw);
  pitch = std::clamp(pitch, -80.f, 80.f);
  if (player) player->transform().SetEulerAngles({pitch, yaw, 0});
}

void Camera_Rotation::OnTouchMoved() {
  Turn(true);
}
void Camera_Rotation::OnTouchStayed() {
  Turn(false);
}
void Camera_Rotation::OnTouchEnded() {
  Turn(false);
}

void Camera_Rotation::OnTouchEndedAnywhere() {
  if (touch2Watch == currTouch || eng::input::TouchCount() == 0) {
    touch2Watch = 64;
    pending_ = eng::Vec2(0.f);
  }
}

void Camera_Rotation::Describe(eng::TypeBuilder<Camera_Rotation>& t) {
  t.Field("rotateSpeed", &Camera_Rotation::rotateSpeed)
      .Field("invertPitch", &Camera_Rotation::invertPitch)
      .Field("player", &Camera_Rotation::player)
      .Field("pitch", &Camera_Rotation::pitch)
      .Field("yaw", &Camera_Rotation::yaw)
      .Method("OnTouchBegan", &Camera_Rotation::OnTouchBegan)
      .Method("OnTouchMoved", &Camera_Rotation::OnTouchMoved)
      .Method("OnTouchStayed", &Camera_Rotation::OnTouchStayed)
      .Method("OnTouchEnded", &Camera_Rotation::OnTouchEnded)
      .Method("OnTouchEndedAnywhere", &Camera_Rotation::OnTouchEndedAnywhere);
}
SF_COMPONENT_WITH_BASE(Camera_Rotation, TouchLogic);

}  // namespace game
