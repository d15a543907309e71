#include "game/input/aim_help.h"

#include "game/input/control_settings.h"
#include "game/mission/gui_controller.h"

namespace game {

namespace {
// One ray from the player's camera a frame: the physics broadphase keeps it
// cheap however many enemies there are (a walk over the enemies to skip it
// cost more than the ray from a few dozen enemies on).
bool CrosshairOnEnemy(const eng::Camera* cam, float range) {
  if (!cam || !cam->isActiveAndEnabled()) return false;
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

const eng::Camera* AimHelp::View() const {
  // Finding the main camera walks every object of the scene: the scene
  // names the player's camera, which lives as long as the mission.
  return view ? view : eng::Camera::Main();
}

void AimHelp::StopFiring() {
  if (firing_ && input && !FingerOnFire(*input)) input->fireHold = false;
  firing_ = false;
}

void AimHelp::Update() {
  const bool assist = ControlOn(kAimAssist), autoFire = ControlOn(kAutoFire);
  const bool playing = GUI_Controller::resume && eng::time::TimeScale() > 0;
  onEnemy = playing && (assist || autoFire) && CrosshairOnEnemy(View(), range);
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
      .Field("view", &AimHelp::view)
      .Field("range", &AimHelp::range)
      .Shared("onEnemy", &AimHelp::onEnemy);
}
SF_COMPONENT(AimHelp);

}  // namespace game
