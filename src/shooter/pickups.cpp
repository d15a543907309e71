// Pickups and hazard volumes, both trigger volumes the player walks into.
#include <algorithm>

#include "platform/shooter.h"

namespace shooter {

namespace {
// Searches up the parents, so a collider on a child of the player counts as the player.
ShooterPlayer* PlayerOf(eng::Collider* other) {
  if (!other) return nullptr;
  return other->gameObject()->GetComponentInParent<ShooterPlayer>();
}

std::vector<ShooterPickup*>& Live() {
  static std::vector<ShooterPickup*> all;
  return all;
}

// Only compares addresses and never reads through p, so it can be asked about a player that has
// since been destroyed.
bool StillThere(ShooterPlayer* p) {
  for (eng::Component* c : eng::FindComponentsOfType(eng::TypeOf<ShooterPlayer>(), false))
    if (c == p) return true;
  return false;
}
}  // namespace

const std::vector<ShooterPickup*>& ShooterPickup::All() {
  return Live();
}

void ShooterPickup::OnEnable() {
  Live().push_back(this);
}

// A world torn down at the end of a run sends no OnDisable.
ShooterPickup::~ShooterPickup() {
  OnDisable();
}

// Also run by the destructor, so the pickup may already be gone from the list; erasing nothing is
// then harmless.
void ShooterPickup::OnDisable() {
  auto& all = Live();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void ShooterPickup::OnTriggerEnter(eng::Collider* other) {
  if (!useOnTouch) return;
  if (ShooterPlayer* p = PlayerOf(other)) Use(*p);
}

// Gives what the player has room for. The full sound plays only if nothing was taken: with full
// health but ammunition short, a pickup offering both counts as taken.
void ShooterPickup::Use(ShooterPlayer& player) {
  if (used_ || player.dead) return;
  eng::Vec3 here = transform().position();
  // The game's own components on the pickup do their part first.
  gameObject()->SendMessage("PickUpItem");
  bool took = false, full = false;
  if (healthToAdd > 0) {
    if (player.hitPoints < player.maximumHitPoints) {
      player.HealPlayer(healthToAdd);
      took = true;
    } else {
      full = true;
    }
  }
  if (ammoToAdd > 0) {
    ShooterWeapon* w = player.weaponSet ? player.weaponSet->CurrentWeapon() : nullptr;
    if (w && !w->unarmed && w->ammo < w->maxAmmo) {
      // Anything above the limit is lost: 95 of 100 plus 30 gives 100.
      w->ammo = std::min(w->maxAmmo, w->ammo + ammoToAdd);
      // No weapon, an unarmed one or a full reserve all end in the branch below, which counts as
      // full unless health was taken.
      took = true;
    } else if (!took) {
      full = true;
    }
  }
  if (took) {
    PlayUngated(pickupSnd, here, 0.75f);
    if (removeOnUse) {
      // Stops a second use if another touch or key press arrives before the object is really gone.
      used_ = true;
      eng::Destroy(gameObject());
    }
  } else if (full) {
    PlayUngated(fullSnd, here, 0.75f);
  }
}

void ShooterPickup::Update() {
  if (spin != 0) transform().Rotate({0, spin * eng::time::DeltaTime(), 0}, false);
  if (!player_ && eng::time::Time() >= nextLookup_) {
    nextLookup_ = eng::time::Time() + 0.5;
    eng::GameObject* o = eng::FindWithTag("Player");
    player_ = o ? o->GetComponent<ShooterPlayer>() : nullptr;
  }
  ShooterPlayer* player = player_;
  eng::GameObject* p = player ? player->gameObject() : nullptr;
  auto* in = p ? p->GetComponent<ShooterInput>() : nullptr;
  if (!player || !in || !in->usePress) return;
  if (glm::distance(p->transform().position(), transform().position()) <= useDistance) {
    // Spends the press on this pickup, even if Use then finds nothing to give.
    in->usePress = false;
    Use(*player);
  }
}

void ShooterPickup::Describe(eng::TypeBuilder<ShooterPickup>& t) {
  t.Field("useOnTouch", &ShooterPickup::useOnTouch)
      .Field("useDistance", &ShooterPickup::useDistance)
      .Field("healthToAdd", &ShooterPickup::healthToAdd)
      .Field("ammoToAdd", &ShooterPickup::ammoToAdd)
      .Field("removeOnUse", &ShooterPickup::removeOnUse)
      .Field("pickupSnd", &ShooterPickup::pickupSnd)
      .Field("fullSnd", &ShooterPickup::fullSnd)
      .Field("spin", &ShooterPickup::spin);
}
SF_COMPONENT(ShooterPickup);

void ShooterHazard::OnTriggerEnter(eng::Collider* other) {
  ShooterPlayer* p = PlayerOf(other);
  if (!p || p->dead) return;
  if (kill) {
    // One more than full health, for example 101 when the maximum is 100.
    p->ApplyDamage(p->maximumHitPoints + 1);
  } else if (damageOnEnter > 0) {
    p->ApplyDamage(damageOnEnter);
  }
  PlayUngated(hurtSnd, p->transform().position(), 0.75f);
  // A player with several colliders can enter more than once; listing him once keeps the damage
  // per second from being multiplied.
  if (std::find(inside_.begin(), inside_.end(), p) == inside_.end()) inside_.push_back(p);
}

void ShooterHazard::OnTriggerExit(eng::Collider* other) {
  ShooterPlayer* p = PlayerOf(other);
  // A collider without a player gives null, which is never in the list, so nothing is removed.
  inside_.erase(std::remove(inside_.begin(), inside_.end(), p), inside_.end());
}

void ShooterHazard::FixedUpdate() {
  if (damagePerSecond <= 0 || inside_.empty()) return;
  // Players can be destroyed without leaving the volume, so stale pointers are dropped before the
  // loop below calls through them.
  inside_.erase(std::remove_if(inside_.begin(), inside_.end(),
                               [](ShooterPlayer* p) { return !StillThere(p); }),
                inside_.end());
  // Turns the rate into a share per step: 10 per second at a step of 0.02 s is 0.2.
  for (ShooterPlayer* p : inside_) p->ApplyDamage(damagePerSecond * eng::time::DeltaTime());
}

void ShooterHazard::Describe(eng::TypeBuilder<ShooterHazard>& t) {
  t.Field("damagePerSecond", &ShooterHazard::damagePerSecond)
      .Field("damageOnEnter", &ShooterHazard::damageOnEnter)
      .Field("kill", &ShooterHazard::kill)
      .Field("hurtSnd", &ShooterHazard::hurtSnd);
}
SF_COMPONENT(ShooterHazard);

void ShooterSurface::Describe(eng::TypeBuilder<ShooterSurface>& t) {
  t.Field("footstepSnd", &ShooterSurface::footstepSnd)
      .Field("impactSnd", &ShooterSurface::impactSnd);
}
SF_COMPONENT(ShooterSurface);

}  // namespace shooter
