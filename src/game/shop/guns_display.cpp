/*
 * Each frame turns a class-wide weapon number and the saved keys into what is on screen: one
 * model, the name, the price and one of three buttons. The shop's arrows change that number and
 * its buttons change the keys; the next Update picks both up without being told. The two derived
 * displays supply their own number through Shown(), and the in-scene one also hides scene objects
 * before it runs the shared code.
 */
#include "game/shop/guns_display.h"

#include <string>

#include "game/common/scene_objects.h"
#include "game/shop/weapon_catalogue.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {
// Only real changes touch the text: the display runs every frame.
void Text(eng::ScreenText* t, std::string_view text) {
  if (t && t->text != text) t->SetText(std::string(text));
}
}  // namespace

eng::GameObject* GunsDisplay::Model(int n) const {
  switch (n) {
    case 1:
      return mp5;
    case 2:
      return m4;
    case 3:
      return ak47;
    case 4:
      return shotgun;
    case 5:
      return sniper;
    default:
      return nullptr;
  }
}

void GunsDisplay::Start() {
  // The number is static and outlives this object, so without the reset a new display would open
  // on the weapon last browsed.
  Shown() = 1;
  // Writes the MP5 as equipped only when nothing is saved yet; an earlier choice stays.
  InitPref(keys::kGun, 1);
  for (int n = shop::kFirstWeapon; n <= shop::kLastWeapon; ++n) SetShown(Model(n), false);
}

void GunsDisplay::Update() {
  int n = Shown();
  // A number the arrows never produce freezes the display as it is.
  if (!shop::IsWeapon(n)) return;
  const shop::Weapon& w = shop::kWeapons[n];
  Text(gunname, w.name);
  for (int m = shop::kFirstWeapon; m <= shop::kLastWeapon; ++m) SetShown(Model(m), m == n);
  if (!shop::IsOwned(n)) {
    Text(gunprice, w.priceText);
    SetShown(buybutton, true);
    SetShown(equipbutton, false);
    SetShown(equipedbutton, false);
    return;
  }
  Text(gunprice, "");
  SetShown(buybutton, false);
  // An owned weapon shows exactly one of the two: with "Gun" at 2, weapon 2 shows equipped and an
  // owned weapon 3 shows equip.
  bool equipped = GetPref(keys::kGun) == n;
  SetShown(equipbutton, !equipped);
  SetShown(equipedbutton, equipped);
}

void GunsDisplay::Describe(eng::TypeBuilder<GunsDisplay>& t) {
  using D = GunsDisplay;
  t.Field("gunname", &D::gunname)
      .Field("gunprice", &D::gunprice)
      .Field("buybutton", &D::buybutton)
      .Field("equipbutton", &D::equipbutton)
      .Field("equipedbutton", &D::equipedbutton)
      .Field("mp5", &D::mp5)
      .Field("m4", &D::m4)
      .Field("ak47", &D::ak47)
      .Field("shotgun", &D::shotgun)
      .Field("sniper", &D::sniper);
}

void GunsController::Describe(eng::TypeBuilder<GunsController>& t) {
  t.Shared("gunno", &GunsController::gunno);
}

void sceneGunsController::Start() {
  SetShown(weaponcamera, false);
  SetShown(extrastuff, false);
  // Update repeats the hiding for the other two objects but not for the player.
  SetShown(playerobj, false);
  GunsDisplay::Start();
}

void sceneGunsController::Update() {
  // Every frame: something else in the scene may switch them back on.
  SetShown(weaponcamera, false);
  SetShown(extrastuff, false);
  GunsDisplay::Update();
}

void sceneGunsController::Describe(eng::TypeBuilder<sceneGunsController>& t) {
  t.Shared("gunno", &sceneGunsController::gunno)
      .Shared("weaponbox", &sceneGunsController::weaponbox)
      .Field("weaponcamera", &sceneGunsController::weaponcamera)
      .Field("extrastuff", &sceneGunsController::extrastuff)
      .Field("playerobj", &sceneGunsController::playerobj);
}

SF_COMPONENT(GunsDisplay);
SF_COMPONENT_WITH_BASE(GunsController, GunsDisplay);
SF_COMPONENT_WITH_BASE(sceneGunsController, GunsDisplay);

}  // namespace game
