#include "game/shop/scene_equip_button.h"

#include <array>

#include "game/shop/guns_display.h"
#include "game/shop/weapon_catalogue.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {
// For each weapon: the slot of the player's weapon set it lives in, used as
// both the backup weapon and the select press. The player rig's slot layout
// puts the shotgun first, then the MP5, the AK47 and the M4, with the sniper
// last; slot 8 for the sniper's backup is that rig's scoped copy.
struct BoxSlots {
  int backup;
  int press;  // one of 3..7
};
constexpr std::array<BoxSlots, 6> kBoxSlots = {{
    {0, 0},
    {5, 4},  // MP5
    {7, 6},  // M4
    {6, 5},  // AK47
    {4, 3},  // ShotGun
    {8, 7},  // Sniper
}};
}  // namespace

void sceneEquipButton::Press() {
  int n = sceneGunsController::gunno;
  if (!shop::IsWeapon(n)) return;
  SetPref(keys::kGun, n);
  SwitchPlayerWeapon(n);
}

// The presses stay as set: the weapon set switches once the pressed slot's
// weapon is owned, which the mission's weapon selection makes so from "Gun".
void sceneEquipButton::SwitchPlayerWeapon(int n) {
  const BoxSlots& slots = kBoxSlots[size_t(n)];
  if (PW) PW->backupWeapon = slots.backup;
  if (!InputComponent) return;
  bool* presses[] = {&InputComponent->selectWeapon3, &InputComponent->selectWeapon4,
                     &InputComponent->selectWeapon5, &InputComponent->selectWeapon6,
                     &InputComponent->selectWeapon7};
  for (int slot = 3; slot <= 7; ++slot) *presses[slot - 3] = slot == slots.press;
}

void sceneEquipButton::Describe(eng::TypeBuilder<sceneEquipButton>& t) {
  t.Field("InputComponent", &sceneEquipButton::InputComponent).Field("PW", &sceneEquipButton::PW);
}

SF_COMPONENT_WITH_BASE(sceneEquipButton, WeaponEquipButton);

}  // namespace game
