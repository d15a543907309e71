/*
 * Overwrites the stored sound choices and weapon ownership on each call, whatever they held
 * before.
 */
#include "game/menus/main_menu_reset.h"

#include "game/state/pref_keys.h"
#include "platform/engine.h"

namespace game {

void ResetOnMainMenu() {
  SetPref(keys::kMusic, 1);
  SetPref(keys::kSoundFx, 1);
  for (int gun = 2; gun <= 6; ++gun) SetPref(keys::kGunOwned[gun], 1);
  eng::time::SetTimeScale(1);
}

}  // namespace game
