// Walking, sprinting, jumping and falling on the CharacterController, with
// footsteps and head bob.
#include <algorithm>
#include <cmath>

#include "platform/shooter.h"

namespace shooter {

namespace {
constexpr float kGroundAccel = 40;  // m/s^2 towards the wanted speed on the ground
constexpr float kAirAccel = 6;

// Finds the footstep sound for the ground under a point. The ray starts 0.3 above the foot, so
// ground level with the foot or slightly above it is still met, and it reaches 0.7 below. A
// surface without a sound of its own gives the fallback.
eng::Sound SurfaceStep(eng::Vec3 foot, eng::Sound fallback) {
  auto hit = eng::physics::Raycast({foot + eng::Vec3(0, 0.3f, 0), {0, -1, 0}}, 1.0f);
  if (hit && hit->gameObject)
    if (auto* s = hit->gameObject->GetComponentInParent<ShooterSurface>(); s && s->footstepSnd)
      return s->footstepSnd;
  return fallback;
}
}  // namespace

void ShooterWalker::Start() {
  input_ = GetComponent<ShooterInput>();
  controller_ = GetComponent<eng::CharacterController>();
  if (!mainObj) mainObj = gameObject()->parent();
  // Starting from the spawn height lets a player who begins in the air measure the fall from
  // there.
  airTopY_ = transform().position().y;
  dampOriginY = eyeHeight;
}

void ShooterWalker::FixedUpdate() {
  if (!controller_) return;
  const float dt = eng::time::DeltaTime();
  eng::Vec3 pos = transform().position();
  // A local copy, because a jump further down overrides it for the rest of this step.
  bool onGround = controller_->isGrounded();

  // Heading: the view's forward, flattened.
  const eng::Transform& view = viewObj ? viewObj->transform() : transform();
  eng::Vec3 f = view.forward();
  f.y = 0;
  // Looking straight up or down leaves almost nothing after flattening, and normalizing a zero
  // vector would give NaN, so a fixed heading is used instead.
  f = glm::length(f) > 1e-4f ? glm::normalize(f) : eng::Vec3(0, 0, 1);
  // The heading turned a quarter to the right: (0, 0, 1) gives (1, 0, 0).
  eng::Vec3 r{f.z, 0, -f.x};

  auto* player = GetComponent<ShooterPlayer>();
  bool aiming = player && player->zoomed;
  // Sprinting needs forward input and ends while aiming, whichever of the two sprint flags asks
  // for it.
  bool wantsSprint = (sprintActive || (input_ && input_->sprintHold)) && inputY > 0 && !aiming;
  float speed = wantsSprint ? sprintSpeed : walkSpeed;
  if (aiming) speed *= aimSpeedFactor;

  eng::Vec3 wish{0.f};
  if (inputEnabled && moving) {
    wish = f * inputY + r * inputX;
    float len = glm::length(wish);
    // Only longer input is cut back. A full diagonal of (1, 1) has length 1.41 and becomes 1,
    // while a half-pushed stick keeps its half speed.
    if (len > 1) wish /= len;
    wish *= speed;
  }
  // The velocity changes by a limited amount per step. Going from rest to 4 m/s takes 0.1 s on the
  // ground and about 0.67 s in the air.
  velocity_ = eng::MoveTowards(velocity_, wish, (onGround ? kGroundAccel : kAirAccel) * dt);
  controller_->SetMoveVelocity(velocity_);

  // Jump on the press, not while it is held.
  bool jumpNow = inputEnabled && input_ && input_->jumpPress;
  // jumpHeld_ holds the previous step's press, so only a change from released to pressed counts.
  if (jumpNow && !jumpHeld_ && onGround && !jumping) {
    controller_->Jump(jumpSpeed);
    jumping = true;
    // The rest of the step must treat the player as airborne; otherwise the ground branch below
    // would clear jumping at once.
    onGround = false;
    PlayGated(jumpSnd, pos);
  }
  jumpHeld_ = jumpNow;

  if (onGround) {
    // Only the step that regains the ground counts as a landing. With fallDamageSpeed 10 and
    // fallDamagePerSpeed 5, landing at 14 costs (14 - 10) * 5 = 20 points.
    if (!wasGrounded_) {
      float landing = controller_->lastLandingSpeed();
      if (landing > landSoundSpeed) PlayUngated(landSnd, pos);
      if (player && landing > fallDamageSpeed)
        player->ApplyDamage((landing - fallDamageSpeed) * fallDamagePerSpeed);
    }
    jumping = false;
    fallDistance = 0;
    // Follows the ground while standing, so a later fall is measured from the height where the
    // ground was left.
    airTopY_ = pos.y;
  } else {
    // Rising lifts the top, so after a jump the fall distance counts from its highest point.
    airTopY_ = std::max(airTopY_, pos.y);
    fallDistance = std::max(0.f, airTopY_ - pos.y);
  }
  wasGrounded_ = onGround;
  grounded = onGround;

  // Footsteps and bob follow the ground speed.
  float ground = glm::length(eng::Vec3(velocity_.x, 0, velocity_.z));
  // 1 means walking speed. The test keeps a walkSpeed of zero from dividing.
  float pace = walkSpeed > 0 ? ground / walkSpeed : 0;
  if (onGround && ground > 0.5f) {
    // The timer runs down faster with speed: at twice the walking speed the steps sound twice as
    // often.
    stepTimer_ -= dt * pace;
    if (stepTimer_ <= 0) {
      stepTimer_ = stepInterval;
      PlayGated(SurfaceStep(pos, footstepSnd), pos, 0.7f);
    }
    // At walking pace the phase gains pi per stepInterval. The terms using the absolute sine
    // therefore complete one dip per step, while the signed ones need two steps for a full swing.
    // The lower limit guards the division.
    bobPhase_ += dt * pace * 3.14159265f / std::max(stepInterval, 0.05f);
  } else {
    // While standing or in the air the wait is cut to at most 30 percent of an interval, so the
    // first step after moving off is heard soon.
    stepTimer_ = std::min(stepTimer_, stepInterval * 0.3f);
  }
  // Zero in the air, which lets the bob ease back to nothing.
  float k = onGround ? std::min(pace, 1.6f) : 0.f;
  eng::Vec3 target{std::abs(std::sin(bobPhase_)) * bobAmount * 0.6f * k,
                   std::sin(bobPhase_) * bobAmount * 0.25f * k,
                   std::sin(bobPhase_) * bobAmount * 0.5f * k};
  bob = eng::MoveTowards(bob, target, dt * 20);
  dampOriginY = eyeHeight - std::abs(std::sin(bobPhase_)) * 0.04f * k;
  dampOriginX = leanPos;
}

// Steps and frames do not line up: the bob moves in steps, the camera turns
// in frames, so the turn is handed on per frame, whatever steps ran in it.
void ShooterWalker::Update() {
  // A difference, not an angle to set: the values handed out over several frames add up to bob. A
  // frame without a step in between gets zero.
  bobAngles = bob - bobShown_;
  bobShown_ = bob;
}

void ShooterWalker::Describe(eng::TypeBuilder<ShooterWalker>& t) {
  t.Field("moving", &ShooterWalker::moving)
      .Field("inputX", &ShooterWalker::inputX)
      .Field("inputY", &ShooterWalker::inputY)
      .Field("sprintActive", &ShooterWalker::sprintActive)
      .Field("walkSpeed", &ShooterWalker::walkSpeed)
      .Field("sprintSpeed", &ShooterWalker::sprintSpeed)
      .Field("aimSpeedFactor", &ShooterWalker::aimSpeedFactor)
      .Field("jumpSpeed", &ShooterWalker::jumpSpeed)
      .Field("eyeHeight", &ShooterWalker::eyeHeight)
      .Field("stepInterval", &ShooterWalker::stepInterval)
      .Field("bobAmount", &ShooterWalker::bobAmount)
      .Field("landSoundSpeed", &ShooterWalker::landSoundSpeed)
      .Field("fallDamageSpeed", &ShooterWalker::fallDamageSpeed)
      .Field("fallDamagePerSpeed", &ShooterWalker::fallDamagePerSpeed)
      .Field("viewObj", &ShooterWalker::viewObj)
      .Field("mainObj", &ShooterWalker::mainObj)
      .Field("footstepSnd", &ShooterWalker::footstepSnd)
      .Field("jumpSnd", &ShooterWalker::jumpSnd)
      .Field("landSnd", &ShooterWalker::landSnd)
      .Field("jumping", &ShooterWalker::jumping)
      .Field("grounded", &ShooterWalker::grounded)
      .Field("fallDistance", &ShooterWalker::fallDistance)
      .Field("leanAmt", &ShooterWalker::leanAmt)
      .Field("leanPos", &ShooterWalker::leanPos)
      .Field("bob", &ShooterWalker::bob)
      .Field("bobAngles", &ShooterWalker::bobAngles)
      .Field("dampOriginX", &ShooterWalker::dampOriginX)
      .Field("dampOriginY", &ShooterWalker::dampOriginY)
      .Field("inputEnabled", &ShooterWalker::inputEnabled);
}
SF_COMPONENT(ShooterWalker);

}  // namespace shooter
