/*
 * Moves a display's weapon number by one within 1 to 5. Gunno() returns a reference to the
 * display's static number, so a step changes what is shown without a further call. The four leaf
 * classes each pair a direction with one of the two displays.
 */
#include "game/shop/weapon_arrows.h"

#include "game/shop/guns_display.h"
#include "game/shop/weapon_catalogue.h"

namespace game {

// Browsing stops at either end; it never wraps.
bool WeaponLeftArrow::AtEnd() const {
  return Gunno() == shop::kFirstWeapon;
}
void WeaponLeftArrow::Step() {
  // Tests the bound itself instead of relying on AtEnd(): 2 becomes 1, and 1 stays.
  if (Gunno() > shop::kFirstWeapon) --Gunno();
}

bool WeaponRightArrow::AtEnd() const {
  return Gunno() == shop::kLastWeapon;
}
void WeaponRightArrow::Step() {
  // 4 still steps to 5, and 5 stays.
  if (Gunno() <= shop::kLastWeapon - 1) ++Gunno();
}

int& weaponLeftButton::Gunno() const {
  return GunsController::gunno;
}
int& weaponRightButton::Gunno() const {
  return GunsController::gunno;
}
int& sceneWeapongLeft::Gunno() const {
  return sceneGunsController::gunno;
}
int& sceneWeapongRight::Gunno() const {
  return sceneGunsController::gunno;
}

SF_COMPONENT_WITH_BASE(WeaponArrow, EndStopArrow);
SF_COMPONENT_WITH_BASE(WeaponLeftArrow, WeaponArrow);
SF_COMPONENT_WITH_BASE(WeaponRightArrow, WeaponArrow);
SF_COMPONENT_WITH_BASE(weaponLeftButton, WeaponLeftArrow);
SF_COMPONENT_WITH_BASE(weaponRightButton, WeaponRightArrow);
SF_COMPONENT_WITH_BASE(sceneWeapongLeft, WeaponLeftArrow);
SF_COMPONENT_WITH_BASE(sceneWeapongRight, WeaponRightArrow);

}  // namespace game
