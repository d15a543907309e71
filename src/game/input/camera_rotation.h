#pragma once

#include "game/input/touch_logic.h"

namespace game {

// Touch look: a drag on the touch-look picture turns `player`.
//
// Touches are dispatched in physics steps, which do not line up with frames
// (at 60 frames a second one frame in six has no step). The followed
// finger's movement is therefore summed frame by frame and turned by at the
// next step that sees the finger on the picture, so every pixel of a drag
// turns the view once. As ever, each further finger moving on the picture in
// that same step turns the view by the followed finger's movement again.
class Camera_Rotation : public TouchLogic {
 public:
  float rotateSpeed = 100;
  int invertPitch = 1;
  eng::GameObject* player = nullptr;
  float pitch = 0;
  float yaw = 0;

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnTouchBegan();
  void OnTouchMoved();
  void OnTouchStayed();
  void OnTouchEnded();
  void OnTouchEndedAnywhere();
  static void Describe(eng::TypeBuilder<Camera_Rotation>& t);

 private:
  bool Following() const;
  void Gather();
  void Turn(bool moved);
  eng::Vec2 pending_{0.f};   // pixels the followed finger moved that no step turned by yet
  long gathered_ = -1;       // the frame whose movement is in pending_
  long step_ = 0;            // physics steps seen
  long turnedStep_ = -1;     // the step that last turned the view...
  eng::Vec2 stepTurn_{0.f};  // ...and by how many pixels
};

}  // namespace game
