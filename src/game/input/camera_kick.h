#pragma once

#include "platform/engine.h"
#include "platform/shooter.h"

namespace game {

// On the main camera of a mission: after every frame the camera follows the
// player's head with a smoothing lag, leans with him, takes the kick rates
// an animation drives and the framework's head bob, rolls when he strafes,
// springs back to rest, and dips the weapon view after each landing.
class CameraKick : public eng::Component {
 public:
  eng::GameObject* playerObj = nullptr;
  eng::GameObject* gun = nullptr;
  eng::GameObject* weaponObj = nullptr;
  float returnSpeed = 4;
  float landTime = 0.35f;
  float landAmt = 20;
  float camSmoothSpeed = 0.075f;
  eng::Vec3 bobAngles{0.f};
  float dampOriginX = 0;
  float dampOriginY = 0;
  float CameraYawAmt = 0;
  float CameraPitchAmt = 0;
  float CameraRollAmt = 0;

  // Working state (read by tests).
  eng::Vec3 tempLerpPos{0.f};
  eng::Vec3 targetPos{0.f};
  eng::Vec3 dampVel{0.f};
  float lerpSpeedAmt = 0;
  float strafeRollAmt = 0;
  bool landState = false;
  float landStartTime = 0;
  float landElapsedTime = 0;
  float landValue = 0;
  float gunDown = 0;

  void Start() override;
  void LateUpdate() override;
  static void Describe(eng::TypeBuilder<CameraKick>& t);

 private:
  void FindPlayerParts();
  eng::Transform* player_ = nullptr;
  shooter::ShooterWalker* walker_ = nullptr;
  shooter::ShooterSights* sights_ = nullptr;
  shooter::ShooterPlayer* fpsPlayer_ = nullptr;
  shooter::ShooterRecenter* recenter_ = nullptr;
  eng::Animator* animator_ = nullptr;
};

}  // namespace game
