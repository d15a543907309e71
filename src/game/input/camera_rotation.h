#pragma once

#include "game/input/touch_logic.h"

namespace game {

// Touch look: a drag on the touch-look picture turns `player`.
class Camera_Rotation : public TouchLogic {
 public:
  float rotateSpeed = 100;
  int invertPitch = 1;
  eng::GameObject* player = nullptr;
  float pitch = 0;
  float yaw = 0;

  void Start() override;
  void OnTouchBegan();
  void OnTouchMoved();
  void OnTouchEndedAnywhere();
  static void Describe(eng::TypeBuilder<Camera_Rotation>& t);
};

}  // namespace game
