/*
 * Turns presses into changes of the saved state: a buy press hands a weapon number to
 * shop::BuyWeapon, an equip press writes it to "Gun". The buy button asks the virtual Gunno() for
 * the number, and each variant answers from its own display's static, so a press acts on the
 * weapon browsed to at that moment.
 */
#include "game/shop/shop_buttons.h"

#include "game/common/scene_objects.h"
#include "game/shop/guns_display.h"
#include "game/shop/weapon_catalogue.h"
#include "game/shop/weapon_purchase.h"
#include "game/state/pref_keys.h"

namespace game {

void WeaponBuyButton::Start() {
  SetShown(insufficientbox, false);
}

// Only a lack of cash is reported; a press for the MP5 or an unknown number does nothing.
void WeaponBuyButton::Press() {
  // Buying does not equip: the display offers the equip button next frame.
  if (shop::BuyWeapon(Gunno()) == shop::PurchaseResult::TooLittleCash)
    SetShown(insufficientbox, true);
}

void WeaponBuyButton::Describe(eng::TypeBuilder<WeaponBuyButton>& t) {
  t.Field("btnClick", &WeaponBuyButton::btnClick)
      .Field("normalTex", &WeaponBuyButton::normalTex)
      .Field("hoverTex", &WeaponBuyButton::hoverTex)
      .Field("insufficientbox", &WeaponBuyButton::insufficientbox);
}

int BuyWeaponButton::Gunno() const {
  return GunsController::gunno;
}
int sceneBuyButton::Gunno() const {
  return sceneGunsController::gunno;
}

void WeaponEquipButton::Describe(eng::TypeBuilder<WeaponEquipButton>& t) {
  t.Field("btnClick", &WeaponEquipButton::btnClick)
      .Field("normalTex", &WeaponEquipButton::normalTex)
      .Field("hoverTex", &WeaponEquipButton::hoverTex);
}

void EquipButton::Press() {
  // A number outside 1 to 5 is dropped here, so it never reaches "Gun".
  if (shop::IsWeapon(GunsController::gunno)) SetPref(keys::kGun, GunsController::gunno);
}

SF_COMPONENT_WITH_BASE(WeaponBuyButton, PictureButton);
SF_COMPONENT_WITH_BASE(BuyWeaponButton, WeaponBuyButton);
SF_COMPONENT_WITH_BASE(sceneBuyButton, WeaponBuyButton);
SF_COMPONENT_WITH_BASE(WeaponEquipButton, PictureButton);
SF_COMPONENT_WITH_BASE(EquipButton, WeaponEquipButton);

}  // namespace game
