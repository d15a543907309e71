#include "game/mission/ammo_reserve.h"

namespace game {

void RefillDryReserve(shooter::ShooterWeaponSet& set) {
  // One weapon at a time is in the hand; the pointer only tells whether it
  // is still the same one, it is never followed.
  static const shooter::ShooterWeapon* dry = nullptr;
  static double drySince = 0;
  shooter::ShooterWeapon* w = set.CurrentWeapon();
  const double now = eng::time::Time();
  if (!w || w->unarmed || w->ammo > 0 || w->reloading) {
    dry = nullptr;
    return;
  }
  // A new scene's clock starts again from 0.
  if (dry != w || now < drySince) {
    dry = w;
    drySince = now;
    return;
  }
  if (now - drySince < kDryRefillDelay) return;
  w->ammo = w->magazineSize;
  dry = nullptr;
}

}  // namespace game
