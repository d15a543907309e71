// Motion of the low-poly soldiers, all from code: legs and arms swing with
// the walking speed, the arms come up to aim, the torso flinches on a hit,
// and a dead body topples backwards.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/shooter.h"

namespace shooter {

namespace {
constexpr float kFallSeconds = 0.6f;
// The posed children, looked up once at Start: a crowd poses every frame.
enum Part { kHead, kTorso, kArmL, kArmR, kLegL, kLegR, kGun };
const char* const kParts[] = {"Head", "Torso", "ArmL", "ArmR", "LegL", "LegR", "Gun"};
void Pose(eng::GameObject* part, eng::Vec3 euler) {
  if (part) part->transform().SetLocalEulerAngles(euler);
}
}  // namespace

void ShooterFigure::Start() {
  ai_ = gameObject()->GetComponentInParent<ShooterEnemyAI>();
  enemy_ = gameObject()->GetComponentInParent<ShooterEnemy>();
  bornAt_ = eng::time::Time();
  for (size_t i = 0; i < std::size(kParts); ++i) parts_[i] = gameObject()->Find(kParts[i]);
  // The gun hangs from the right arm: it tilts on the arm's own angle, down
  // at rest and along the arm to aim.
  if (!parts_[kGun] && parts_[kArmR]) parts_[kGun] = parts_[kArmR]->Find(kParts[kGun]);
  lastPos_ = transform().position();
}

void ShooterFigure::LateUpdate() {
  float dt = eng::time::DeltaTime();
  double now = eng::time::Time();
  bool dying = deadPose || (enemy_ && enemy_->dead);
  if (dying) {
    double since = now - (deadPose ? bornAt_ : enemy_->lastHitTime());
    float k = std::clamp(float(since) / kFallSeconds, 0.f, 1.f);
    float fall = k * k;  // gathers speed like a real fall
    if (deadPose && removeAfter > 0 && since >= removeAfter) eng::Destroy(gameObject());
    if (fallen_) return;  // lying still: nothing more to move
    fallen_ = k >= 1;
    transform().SetLocalEulerAngles({-88 * fall, transform().localEulerAngles().y, 0});
    Pose(parts_[kArmL], {-150 * fall, 0, -20 * fall});
    Pose(parts_[kArmR], {-140 * fall, 0, 25 * fall});
    Pose(parts_[kLegL], {-10 * fall, 0, 0});
    Pose(parts_[kLegR], {15 * fall, 0, 0});
    Pose(parts_[kHead], {-20 * fall, 0, 0});
    return;
  }
  if (dt <= 0) return;
  eng::Vec3 pos = transform().position();
  float speed = glm::length(eng::Vec3(pos.x - lastPos_.x, 0, pos.z - lastPos_.z)) / dt;
  lastPos_ = pos;
  float stride = std::min(speed / 1.8f, 2.f);
  phase_ += dt * walkCycle * 6.2831853f * std::max(stride, 0.f) * 0.5f;
  // Standing still the legs hang straight whatever the phase (a sign of
  // zero turns no limb), so the sine is left out.
  float swing = stride > 0 ? std::sin(phase_) * 32 * std::min(stride, 1.f) : 0.f;
  float flinch = 0;
  if (enemy_) {
    double since = now - enemy_->lastHitTime();
    if (since < 0.3) flinch = float(1 - since / 0.3) * 18;
  }
  bool aiming = ai_ && ai_->aiming;
  // A soldier standing still keeps his pose; only changes cost anything.
  if (std::abs(swing - lastSwing_) < 0.05f && std::abs(flinch - lastFlinch_) < 0.05f &&
      aiming == lastAiming_)
    return;
  // Parts whose angle would come out the same are left alone: a walking
  // crowd mostly swings its legs.
  const bool firstPose = lastSwing_ == 1e9f;
  const bool newAim = firstPose || aiming != lastAiming_;
  const bool newFlinch = firstPose || flinch != lastFlinch_;
  lastSwing_ = swing;
  lastFlinch_ = flinch;
  lastAiming_ = aiming;
  Pose(parts_[kLegL], {swing, 0, 0});
  Pose(parts_[kLegR], {-swing, 0, 0});
  if (aiming) {
    if (newAim) {
      Pose(parts_[kArmR], {-85, 0, 0});
      Pose(parts_[kArmL], {-80, 25, 0});
      Pose(parts_[kGun], {0, 0, 0});
    }
  } else {
    Pose(parts_[kArmL], {-swing * 0.8f - 10, 0, 0});
    if (newAim) {
      Pose(parts_[kArmR], {-40, 0, 0});
      Pose(parts_[kGun], {30, 0, 0});
    }
  }
  if (newFlinch) {
    Pose(parts_[kTorso], {-flinch, 0, 0});
    Pose(parts_[kHead], {-flinch * 0.6f, 0, 0});
  }
}

void ShooterFigure::Describe(eng::TypeBuilder<ShooterFigure>& t) {
  t.Field("walkCycle", &ShooterFigure::walkCycle)
      .Field("deadPose", &ShooterFigure::deadPose)
      .Field("removeAfter", &ShooterFigure::removeAfter);
}
SF_COMPONENT(ShooterFigure);

}  // namespace shooter
