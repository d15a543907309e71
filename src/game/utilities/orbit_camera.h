#pragma once

#include "platform/engine.h"

namespace game {

// A camera that circles a target: a drag of the pointer (a finger, or the
// mouse with its button held) turns it around the target and tilts it
// within limits; left alone it drifts slowly round.
class OrbitCamera : public eng::Component {
 public:
  eng::GameObject* target = nullptr;
  float distance = 20;
  float xSpeed = 0.25f;  // degrees of turn per pixel dragged
  float ySpeed = 0.15f;  // degrees of tilt per pixel dragged
  float yMinLimit = 10;  // tilt limits, degrees above the horizon
  float yMaxLimit = 80;
  float drift = 6;  // degrees a second while nobody drags
  float yaw = 0;
  float pitch = 35;

  void LateUpdate() override;
  static void Describe(eng::TypeBuilder<OrbitCamera>& t);
};

}  // namespace game
