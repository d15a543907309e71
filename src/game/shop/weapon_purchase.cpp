/*
 * Reads ownership from the saved keys and trades saved cash for a weapon's key.
 */
#include "game/shop/weapon_purchase.h"

#include "game/shop/weapon_catalogue.h"
#include "game/state/pref_keys.h"

namespace game::shop {

bool IsOwned(int n) {
  if (n == kFirstWeapon) return true;
  if (!IsWeapon(n)) return false;
  return GetPref(kWeapons[n].ownedKey) == 1;
}

PurchaseResult BuyWeapon(int n) {
  // The MP5 has no key to write, so it is turned away with the unknown numbers.
  if (!IsWeapon(n) || n == kFirstWeapon) return PurchaseResult::NotForSale;
  const Weapon& w = kWeapons[n];
  // An exact balance is enough: 3000 buys the M4 and leaves 0.
  if (GetPref(keys::kEarnings) < w.price) return PurchaseResult::TooLittleCash;
  eng::Prefs().Batch([&] {
    SetPref(keys::kEarnings, GetPref(keys::kEarnings) - w.price);
    SetPref(w.ownedKey, 1);
  });
  return PurchaseResult::Bought;
}

}  // namespace game::shop
