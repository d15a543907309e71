// The ammunition and health read-outs: they publish through the hooks only
// when their numbers change.
#include <cmath>

#include "platform/shooter.h"

namespace shooter {

void ShooterAmmoReadout::Update() {
  // Searched for again on each update until one turns up.
  if (!weaponSet) weaponSet = eng::FindObjectOfType<ShooterWeaponSet>();
  ShooterWeaponSet* set = weaponSet;
  ShooterWeapon* w = set ? set->CurrentWeapon() : nullptr;
  // No weapon, or an unarmed one, reads as 0 and 0.
  int mag = w && !w->unarmed ? w->bulletsLeft : 0;
  int reserve = w && !w->unarmed ? w->ammo : 0;
  if (mag == lastMagazine && reserve == lastReserve) return;
  // Remembered even when no hook is set, so a hook installed later hears nothing until the next
  // change.
  lastMagazine = mag;
  lastReserve = reserve;
  if (const auto& changed = GetHooks().ammoChanged) changed(mag, reserve);
}

void ShooterAmmoReadout::Describe(eng::TypeBuilder<ShooterAmmoReadout>& t) {
  t.Field("weaponSet", &ShooterAmmoReadout::weaponSet)
      .Field("lastMagazine", &ShooterAmmoReadout::lastMagazine)
      .Field("lastReserve", &ShooterAmmoReadout::lastReserve);
}
SF_COMPONENT(ShooterAmmoReadout);

void ShooterHealthReadout::Update() {
  if (!player) player = eng::FindObjectOfType<ShooterPlayer>();
  ShooterPlayer* p = player;
  if (!p) return;
  // Rounded before comparing, so health draining in small fractions calls the hook only when the
  // whole number changes: 99.6 and 100.2 both show as 100.
  float shown = std::round(p->hitPoints);
  if (shown == lastHealth) return;
  lastHealth = shown;
  if (const auto& changed = GetHooks().healthChanged) changed(shown);
}

void ShooterHealthReadout::Describe(eng::TypeBuilder<ShooterHealthReadout>& t) {
  t.Field("player", &ShooterHealthReadout::player)
      .Field("lastHealth", &ShooterHealthReadout::lastHealth);
}
SF_COMPONENT(ShooterHealthReadout);

}  // namespace shooter
