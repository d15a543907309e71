#include "game/input/aim_help.h"

#include <algorithm>
#include <cmath>

#include "game/input/control_settings.h"
#include "game/mission/gui_controller.h"

namespace game {

namespace {
// A sphere holding an enemy's body, however its capsule sits on the object
// (from the feet up, or about a centre): the capsule's height and radius
// around the capsule's centre. False when the body has no capsule to bound.
bool BodyBound(const shooter::ShooterEnemy& enemy, eng::Vec3* centre, float* radius) {
  const eng::Transform& t = enemy.transform();
  const eng::Vec3 s = t.lossyScale();
  const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
  if (auto* body = enemy.GetComponent<eng::CharacterController>()) {
    *centre = t.position();
    *radius = (body->height + body->radius) * scale;
    return true;
  }
  if (auto* capsule = enemy.GetComponent<eng::CapsuleCollider>()) {
    *centre = t.TransformPoint(capsule->center);
    *radius = (capsule->height + capsule->radius) * scale;
    return true;
  }
  return false;
}

// Whether the ray's first `range` metres pass within `radius` of `centre`.
bool RayNear(eng::Vec3 from, eng::Vec3 dir, float range, eng::Vec3 centre, float radius) {
  const eng::Vec3 to = centre - from;
  const float along = std::clamp(glm::dot(to, dir), 0.f, range);
  const eng::Vec3 off = to - dir * along;
  return glm::dot(off, off) <= radius * radius;
}

// The ray is the one true test (walls hide enemies), but it is the dear
// part of the aim help: it is cast only when some living enemy's body comes
// near the crosshair's line, which most frames of a mission none does.
bool CrosshairOnEnemy(float range) {
  eng::Camera* cam = eng::Camera::Main();
  if (!cam) return false;
  const eng::Transform& t = cam->transform();
  const eng::Vec3 from = t.position(), dir = t.forward();
  bool near = false;
  for (const shooter::ShooterEnemy* enemy : shooter::ShooterEnemy::All()) {
    if (enemy->dead) continue;
    eng::Vec3 centre;
    float radius = 0;
    if (!BodyBound(*enemy, &centre, &radius) || RayNear(from, dir, range, centre, radius)) {
      near = true;
      break;
    }
  }
  if (!near) return false;
  auto hit = eng::physics::Raycast({from, dir}, range);
  if (!hit || !hit->gameObject) return false;
  auto* enemy = hit->gameObject->GetComponentInParent<shooter::ShooterEnemy>();
  return enemy && !enemy->dead;
}

// A finger resting on the fire button keeps firing after the target is gone.
bool FingerOnFire(const shooter::ShooterInput& in) {
  if (!in.firebtn_GUI) return false;
  const float h = float(eng::app::ScreenHeight());
  for (const eng::input::Touch& t : eng::input::Touches())
    if (t.phase != eng::input::TouchPhase::Ended &&
        in.firebtn_GUI->HitTest({t.position.x, h - t.position.y}))
      return true;
  return false;
}
}  // namespace

void AimHelp::StopFiring() {
  if (firing_ && input && !FingerOnFire(*input)) input->fireHold = false;
  firing_ = false;
}

void AimHelp::Update() {
  const bool assist = ControlOn(kAimAssist), autoFire = ControlOn(kAutoFire);
  const bool playing = GUI_Controller::resume && eng::time::TimeScale() > 0;
  onEnemy = playing && (assist || autoFire) && CrosshairOnEnemy(range);
  if (!input) return;
  if (onEnemy && autoFire) {
    if (!input->fireHold) firing_ = true;
    input->fireHold = true;
  } else {
    StopFiring();
  }
}

void AimHelp::OnDisable() {
  StopFiring();
  onEnemy = false;
}

void AimHelp::Describe(eng::TypeBuilder<AimHelp>& t) {
  t.Field("input", &AimHelp::input)
      .Field("range", &AimHelp::range)
      .Shared("onEnemy", &AimHelp::onEnemy);
}
SF_COMPONENT(AimHelp);

}  // namespace game
