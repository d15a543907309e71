/*
 * Places and turns the camera late in the frame, using player components looked up once in Start.
 * The position is damped towards the leaning head and then offset by the bob; the rotation eases
 * back to rest and takes this frame's kick, lean and strafe roll on top. The landing dip runs on
 * its own timer and leaves through the sights' jumpOffset. A missing walker, sights or recentre
 * component drops its share, but without a player nothing moves.
 */
#include "game/input/camera_kick.h"

namespace game {

void CameraKick::FindPlayerParts() {
  if (!playerObj) return;
  player_ = &playerObj->transform();
  walker_ = playerObj->GetComponent<shooter::ShooterWalker>();
  fpsPlayer_ = playerObj->GetComponent<shooter::ShooterPlayer>();
  recenter_ = playerObj->GetComponent<shooter::ShooterRecenter>();
  sights_ = playerObj->GetComponent<shooter::ShooterSights>();
  if (!sights_) sights_ = playerObj->GetComponentInChildren<shooter::ShooterSights>(true);
}

void CameraKick::Start() {
  animator_ = GetComponent<eng::Animator>();
  FindPlayerParts();
  // Starting at the player keeps the camera from gliding in from the origin.
  if (player_) tempLerpPos = targetPos = player_->position();
}

void CameraKick::LateUpdate() {
  const float dt = eng::time::DeltaTime();
  // This also keeps the division by TimeScale below from dividing by zero.
  if (eng::time::TimeScale() <= 0 || dt <= 0 || !player_) return;
  const double now = eng::time::Time();

  // The rates are added every frame, so the last values of a finished animation would go on
  // turning the camera.
  if (!animator_ || !animator_->isPlaying()) CameraYawAmt = CameraPitchAmt = CameraRollAmt = 0;
  if (walker_) {
    // The framework's head bob and camera offsets, as this frame left them.
    bobAngles = walker_->bobAngles;
    dampOriginX = walker_->dampOriginX;
    dampOriginY = walker_->dampOriginY;
  }
  const float leanAmt = walker_ ? walker_->leanAmt : 0;
  const float leanPos = walker_ ? walker_->leanPos : 0;
  const float sideways = walker_ ? walker_->inputX : 0;

  // Head position: snap right after a world recentre, else follow with lag.
  const float lastRecenter = recenter_ ? recenter_->lastRecenterTime : -1000.f;
  // Dividing by the time scale lengthens the window in slow motion: 0.3 becomes 0.6 at half speed.
  if (now < lastRecenter + 0.3 / eng::time::TimeScale()) {
    tempLerpPos = targetPos = player_->position();
  } else {
    const bool detach = recenter_ && recenter_->removePrefabRoot;
    eng::GameObject* parent = playerObj->parent();
    const bool inPlace = detach ? parent == nullptr : (walker_ && parent == walker_->mainObj);
    // The smoothing time itself changes by at most dt a frame, so the lag grows or shrinks
    // gradually: from 0 to the default 0.075 takes 0.075 seconds.
    lerpSpeedAmt = eng::MoveTowards(lerpSpeedAmt, inPlace ? camSmoothSpeed : 0.025f, dt);
    targetPos = player_->position() + player_->right() * leanPos;
    tempLerpPos = eng::SmoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, dt);
  }

  const eng::Vec3 camPos =
      tempLerpPos + player_->right() * dampOriginX + eng::Vec3(0, dampOriginY, 0);
  eng::Transform& self = transform();
  // The parent goes first because moving it carries the camera along; the camera's own position is
  // then set outright.
  if (eng::Transform* parent = self.parent()) parent->SetPosition(camPos);
  self.SetPosition(camPos);

  returnSpeed = eng::time::TimeSinceLevelLoad() < 1 ? 32.f : 4.f;
  if (sights_)
    strafeRollAmt =
        walker_ && walker_->sprintActive ? sights_->sprintStrafeRoll : sights_->walkStrafeRoll;

  // The lean and strafe terms below carry the same dt * returnSpeed factor as this easing, so a
  // steady lean settles instead of growing: leanAmt 1 comes to rest near 3 degrees of roll.
  self.SetLocalRotation(eng::Slerp(self.localRotation(), eng::Quat(1, 0, 0, 0), dt * returnSpeed));
  eng::Vec3 e = self.localEulerAngles();
  e.x = e.x - bobAngles.x + CameraPitchAmt * dt * 75;
  e.y = e.y + bobAngles.y + CameraYawAmt * dt * 75;
  e.z = e.z - bobAngles.z + CameraRollAmt * dt * 75 - 3 * leanAmt * dt * returnSpeed -
        sideways * strafeRollAmt * dt * returnSpeed;
  self.SetLocalEulerAngles(e);

  // Landing dip of the weapon view.
  landElapsedTime = float(now) - landStartTime;
  const bool onGround = walker_ && walker_->fallDistance < 1.25f && !walker_->jumping;
  if (onGround) {
    if (!landState) {
      landStartTime = float(now);
      landState = true;
    }
  } else if (landState && landElapsedTime >= landTime) {
    // The landing is rearmed only once landTime has passed, so a short hop during a dip does not
    // restart it.
    landState = false;
  }
  if (landElapsedTime < landTime) {
    // Down for the first half, up for the second: with the defaults it reaches about -20 * 0.175 =
    // -3.5, a gunDown of roughly -0.036, or half that when zoomed. The reset to 0 afterwards
    // removes what uneven frames leave over.
    landValue += (landElapsedTime > landTime / 2 ? landAmt : -landAmt) * dt;
  } else {
    landValue = 0;
  }
  gunDown = landValue / (fpsPlayer_ && fpsPlayer_->zoomed ? 192.f : 96.f);
  if (sights_) sights_->jumpOffset = gunDown;
}

void CameraKick::Describe(eng::TypeBuilder<CameraKick>& t) {
  t.Field("playerObj", &CameraKick::playerObj)
      .Field("gun", &CameraKick::gun)
      .Field("weaponObj", &CameraKick::weaponObj)
      .Field("returnSpeed", &CameraKick::returnSpeed)
      .Field("landTime", &CameraKick::landTime)
      .Field("landAmt", &CameraKick::landAmt)
      .Field("camSmoothSpeed", &CameraKick::camSmoothSpeed)
      .Field("bobAngles", &CameraKick::bobAngles)
      .Field("dampOriginX", &CameraKick::dampOriginX)
      .Field("dampOriginY", &CameraKick::dampOriginY)
      .Field("CameraYawAmt", &CameraKick::CameraYawAmt)
      .Field("CameraPitchAmt", &CameraKick::CameraPitchAmt)
      .Field("CameraRollAmt", &CameraKick::CameraRollAmt)
      .Field("landValue", &CameraKick::landValue)
      .Field("gunDown", &CameraKick::gunDown)
      .Field("landState", &CameraKick::landState);
}
SF_COMPONENT(CameraKick);

}  // namespace game
