/*
 * Keeps the owned flags of five weapons in step with the saved "Gun" number by setting them again
 * at start and every frame.
 */
#include "game/mission/select_gun.h"

#include "game/state/pref_keys.h"

namespace game {

void SelectGun::Start() {
  Apply();
}
void SelectGun::Update() {
  Apply();
}

void SelectGun::Apply() {
  // The order must follow the weapon numbers: entry i is weapon i + 1, so "Gun" 3 marks
  // ak47behavious alone.
  shooter::ShooterWeapon* byGun[] = {mp5behavious, m4behavious, ak47behavious, shotgunbehavious,
                                     sniperbehavious};
  const int gun = GetPref(keys::kGun);
  // With 0 (never written) or a number past 5, the flags stay as they are.
  if (gun < 1 || gun > 5) return;
  for (int i = 0; i < 5; ++i)
    if (byGun[i]) byGun[i]->owned = i + 1 == gun;
}

void SelectGun::Describe(eng::TypeBuilder<SelectGun>& t) {
  t.Field("mp5behavious", &SelectGun::mp5behavious)
      .Field("m4behavious", &SelectGun::m4behavious)
      .Field("ak47behavious", &SelectGun::ak47behavious)
      .Field("shotgunbehavious", &SelectGun::shotgunbehavious)
      .Field("sniperbehavious", &SelectGun::sniperbehavious);
}
SF_COMPONENT(SelectGun);

}  // namespace game
