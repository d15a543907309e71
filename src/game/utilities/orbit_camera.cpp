/*
 * Keeps the orbit as two angles, yaw and pitch, and rebuilds the camera's whole pose from them
 * each frame, so no error builds up in the position.
 */
#include "game/utilities/orbit_camera.h"

#include <algorithm>

namespace game {

void OrbitCamera::LateUpdate() {
  if (!target) return;
  const auto& touches = eng::input::Touches();
  // Only the first touch steers. A finger held still matches neither branch, so it stops the drift
  // as well.
  if (!touches.empty() && touches[0].phase == eng::input::TouchPhase::Moved) {
    yaw += touches[0].deltaPosition.x * xSpeed;
    pitch -= touches[0].deltaPosition.y * ySpeed;
  } else if (touches.empty()) {
    yaw += drift * eng::time::UnscaledDeltaTime();
  }
  pitch = std::clamp(pitch, yMinLimit, yMaxLimit);
  eng::Quat rotation = eng::EulerToQuat({pitch, yaw, 0});
  eng::Vec3 center = target->transform().position();
  transform().SetRotation(rotation);
  // Backing off along the view direction keeps the target centred: at distance 20 and pitch 35 the
  // camera stands about 11.5 above it.
  transform().SetPosition(center - rotation * eng::Vec3(0, 0, distance));
}

void OrbitCamera::Describe(eng::TypeBuilder<OrbitCamera>& t) {
  t.Field("target", &OrbitCamera::target)
      .Field("distance", &OrbitCamera::distance)
      .Field("xSpeed", &OrbitCamera::xSpeed)
      .Field("ySpeed", &OrbitCamera::ySpeed)
      .Field("yMinLimit", &OrbitCamera::yMinLimit)
      .Field("yMaxLimit", &OrbitCamera::yMaxLimit)
      .Field("drift", &OrbitCamera::drift)
      .Field("yaw", &OrbitCamera::yaw)
      .Field("pitch", &OrbitCamera::pitch);
}
SF_COMPONENT(OrbitCamera);

}  // namespace game
