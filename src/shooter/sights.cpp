// Aiming down the sights and world recentring.
#include <algorithm>

#include "platform/shooter.h"

namespace shooter {

namespace {
// Hides the whole tree by its mesh renderers only. The objects stay active, so the weapon's
// components go on running behind the scope.
void SetVisible(eng::GameObject* o, bool visible) {
  for (auto* m : o->GetComponents<eng::MeshRenderer>()) m->visible = visible;
  for (eng::GameObject* c : o->children()) SetVisible(c, visible);
}
}  // namespace

void ShooterSights::Start() {
  player_ = GetComponent<ShooterPlayer>();
  // Taken before anything moves the view, since Update builds each position from this rest point.
  if (weaponView) viewRest_ = weaponView->transform().localPosition();
  // The rig's own camera; looking it up each frame would walk the scene.
  camera_ = gameObject()->GetComponentInChildren<eng::Camera>();
  if (!camera_) camera_ = eng::Camera::Main();
  // Sets the camera and the running value together, so the first frame has no jump in zoom.
  if (camera_) fov_ = camera_->fieldOfView = normalFov;
  if (scopeOverlay) scopeOverlay->SetActive(false);
}

void ShooterSights::Update() {
  float dt = eng::time::DeltaTime();
  ShooterWeaponSet* set = player_ ? player_->weaponSet : nullptr;
  ShooterWeapon* w = set ? set->CurrentWeapon() : nullptr;
  auto* in = GetComponent<ShooterInput>();
  auto* walker = GetComponent<ShooterWalker>();
  bool sprinting = walker && walker->moving && walker->sprintActive;
  // Worked out anew each frame: a zoom button held through a reload, switch or sprint brings the
  // sights back up as soon as that ends.
  bool want = in && in->zoomHold && w && !w->unarmed && !w->reloading && !sprinting &&
              !(set && set->switching) && !(player_ && player_->dead);
  if (want != aiming) {
    aiming = want;
    PlayGated(aiming ? sightsUpSnd : sightsDownSnd, transform().position());
  }
  // The walker reads this flag to slow down and refuse sprinting, and the weapon reads it to use
  // aimSpread.
  if (player_) player_->zoomed = aiming;

  float targetFov = aiming && w ? w->zoomFov : normalFov;
  // The speed grows with the zoom range, so zooming in takes about 1 / zoomSpeed seconds: from 60
  // to 20 at zoomSpeed 8 it moves 320 degrees per second. On the way back the target equals
  // normalFov and the difference is zero; the minimum of 10 keeps it moving.
  fov_ = eng::MoveTowards(fov_, targetFov,
                          dt * zoomSpeed * std::max(10.f, std::abs(normalFov - targetFov)));
  if (camera_) camera_->fieldOfView = fov_;
  // The overlay waits until the zoom is within one degree of its target, and goes as soon as
  // aiming ends.
  bool scoped = aiming && w && w->scope && std::abs(fov_ - targetFov) < 1;
  if (scopeOverlay && scopeOverlay->activeSelf() != scoped) scopeOverlay->SetActive(scoped);

  if (weaponView) {
    // The phase advances with speed on the ground, so the weapon stops swaying when the player
    // stands or is in the air.
    sway_ += dt * (walker && walker->grounded ? glm::length(walker->velocity()) : 0.f) * 1.6f;
    // Aiming leaves a fifth of the sway.
    float k = aiming ? 0.2f : 1.f;
    eng::Vec3 bob{std::sin(sway_) * 0.01f * k, -std::abs(std::cos(sway_)) * 0.012f * k, 0};
    eng::Vec3 p =
        viewRest_ + (aiming ? aimOffset : eng::Vec3(0.f)) + bob - eng::Vec3(0, jumpOffset, 0);
    weaponView->transform().SetLocalPosition(
        eng::MoveTowards(weaponView->transform().localPosition(), p, dt * 1.5f));
    // A scoped weapon is not seen through its own scope.
    if (w && w->model) {
      // Only a change walks the model's tree.
      if (scoped != hidden_) SetVisible(w->model, !scoped);
      hidden_ = scoped;
    }
  }
}

void ShooterSights::Describe(eng::TypeBuilder<ShooterSights>& t) {
  t.Field("sprintStrafeRoll", &ShooterSights::sprintStrafeRoll)
      .Field("walkStrafeRoll", &ShooterSights::walkStrafeRoll)
      .Field("jumpOffset", &ShooterSights::jumpOffset)
      .Field("normalFov", &ShooterSights::normalFov)
      .Field("zoomSpeed", &ShooterSights::zoomSpeed)
      .Field("aimOffset", &ShooterSights::aimOffset)
      .Field("weaponView", &ShooterSights::weaponView)
      .Field("scopeOverlay", &ShooterSights::scopeOverlay)
      .Field("sightsUpSnd", &ShooterSights::sightsUpSnd)
      .Field("sightsDownSnd", &ShooterSights::sightsDownSnd)
      .Field("aiming", &ShooterSights::aiming);
}
SF_COMPONENT(ShooterSights);

void ShooterRecenter::Recenter() {
  // Moves nothing here; it only records when it was asked for.
  lastRecenterTime = float(eng::time::Time());
}

void ShooterRecenter::Describe(eng::TypeBuilder<ShooterRecenter>& t) {
  t.Field("lastRecenterTime", &ShooterRecenter::lastRecenterTime)
      .Field("removePrefabRoot", &ShooterRecenter::removePrefabRoot)
      .Method("Recenter", &ShooterRecenter::Recenter);
}
SF_COMPONENT(ShooterRecenter);

}  // namespace shooter
