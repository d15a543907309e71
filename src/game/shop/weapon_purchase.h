// Paying for a weapon out of the saved balance.
#pragma once

namespace game::shop {

enum class PurchaseResult {
  NotForSale,     // the MP5 or a number outside the catalogue
  TooLittleCash,  // nothing was written
  Bought,         // balance lowered and ownership key set, in one batch
};

// Lowers "Earnings" by the weapon's price and marks it owned. Both writes
// land together or not at all, so a crash never takes the money without
// handing over the weapon.
PurchaseResult BuyWeapon(int n);

}  // namespace game::shop
