#include "game/input/aim_help.h"

#include "game/input/control_settings.h"
#include "game/mission/gui_controller.h"

namespace game {

namespace {
bool CrosshairOnEnemy(float range) {
  eng::Camera* cam = eng::Camera::Main();
  if (!cam) return false;
  const eng::Transform& t = cam->transform();
  auto hit = eng::physics::Raycast({t.position(), t.forward()}, range);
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
