/*
 * Heals the player reached through the main camera's CameraKick, then plays a sound and removes
 * the pack. That lookup runs at Start and again on use while it has found nobody; a use that finds
 * no player does nothing.
 */
#include "game/mission/health_pickup.h"

#include "game/input/camera_kick.h"
#include "platform/shooter.h"

namespace game {

namespace {
eng::GameObject* PlayerFromCamera() {
  if (eng::Camera* cam = eng::Camera::Main())
    if (auto* kick = cam->GetComponent<CameraKick>()) return kick->playerObj;
  return nullptr;
}
}  // namespace

void HealthPickup::Start() {
  myTransform = gameObject();
  playerObj = PlayerFromCamera();
}

void HealthPickup::PickUpItem() {
  // The player (and his camera) may only have been shown after our start.
  if (!playerObj) playerObj = PlayerFromCamera();
  auto* player = playerObj ? playerObj->GetComponent<shooter::ShooterPlayer>() : nullptr;
  if (!player) return;
  const eng::Vec3 here = transform().position();
  // Pickup sounds are heard whatever the sound-effect setting says.
  if (player->hitPoints < player->maximumHitPoints) {
    // Any shortfall uses the pack: at 99 of 100 hit points the whole healthToAdd, 25 by default,
    // still goes to HealPlayer and the pack is spent.
    player->HealPlayer(healthToAdd);
    // Played at a point, not by a source on this object, which may be destroyed next.
    if (pickupSound) eng::audio::PlayClipAtPoint(pickupSound, here, 0.75f);
    if (removeOnUse) eng::Destroy(gameObject());
  } else if (fullSound) {
    eng::audio::PlayClipAtPoint(fullSound, here, 0.75f);
  }
}

void HealthPickup::Describe(eng::TypeBuilder<HealthPickup>& t) {
  t.Field("healthToAdd", &HealthPickup::healthToAdd)
      .Field("removeOnUse", &HealthPickup::removeOnUse)
      .Field("pickupSound", &HealthPickup::pickupSound)
      .Field("fullSound", &HealthPickup::fullSound)
      .Field("playerObj", &HealthPickup::playerObj)
      .Field("myTransform", &HealthPickup::myTransform)
      .Method("PickUpItem", &HealthPickup::PickUpItem);
}
SF_COMPONENT(HealthPickup);

}  // namespace game
