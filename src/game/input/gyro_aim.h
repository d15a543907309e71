#pragma once

#include "game/input/camera_rotation.h"
#include "platform/engine.h"

namespace game {

// Gyroscope aim: with the setting on and a gyroscope in the device, turning
// the phone turns the view by as much, times the gyroscope sensitivity,
// only while the mission is played (not paused, not over).
class GyroAim : public eng::Component {
 public:
  Camera_Rotation* look = nullptr;

  void Update() override;
  static void Describe(eng::TypeBuilder<GyroAim>& t);
};

}  // namespace game
