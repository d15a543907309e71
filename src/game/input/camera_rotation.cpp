#include "game/input/camera_rotation.h"

#include <algorithm>

namespace game {

void Camera_Rotation::Start() {
  if (!player) return;
  eng::Vec3 e = player->transform().eulerAngles();
  // Euler angles come back in 0..360; a view tilted slightly up reads 350,
  // which the pitch limit would otherwise snap to 80 on the first drag.
  pitch = e.x > 180 ? e.x - 360 : e.x;
  yaw = e.y;
}

void Camera_Rotation::OnTouchBegan() {
  touch2Watch = currTouch;
}

void Camera_Rotation::OnTouchMoved() {
  if (touch2Watch == 64 || touch2Watch >= eng::input::TouchCount()) return;
  eng::input::Touch t = eng::input::GetTouch(touch2Watch);
  float dy = t.deltaPosition.y, dx = t.deltaPosition.x;
  float dt = eng::time::DeltaTime();
  pitch = pitch - dt * (dy * rotateSpeed * float(invertPitch));
  yaw = yaw + dt * (dx * rotateSpeed * float(invertPitch));
  pitch = std::clamp(pitch, -80.f, 80.f);
  if (player) player->transform().SetEulerAngles({pitch, yaw, 0});
}

void Camera_Rotation::OnTouchEndedAnywhere() {
  if (touch2Watch == currTouch || eng::input::TouchCount() == 0) touch2Watch = 64;
}

void Camera_Rotation::Describe(eng::TypeBuilder<Camera_Rotation>& t) {
  t.Field("rotateSpeed", &Camera_Rotation::rotateSpeed)
      .Field("invertPitch", &Camera_Rotation::invertPitch)
      .Field("player", &Camera_Rotation::player)
      .Field("pitch", &Camera_Rotation::pitch)
      .Field("yaw", &Camera_Rotation::yaw)
      .Method("OnTouchBegan", &Camera_Rotation::OnTouchBegan)
      .Method("OnTouchMoved", &Camera_Rotation::OnTouchMoved)
      .Method("OnTouchEndedAnywhere", &Camera_Rotation::OnTouchEndedAnywhere);
}
SF_COMPONENT_WITH_BASE(Camera_Rotation, TouchLogic);

}  // namespace game
