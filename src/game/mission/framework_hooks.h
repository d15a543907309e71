#pragma once

#include "platform/engine.h"

namespace game {

// Hooks the game into the shooter framework: the equipped weapon, kills
// counted towards the HUD and the waves, the HUD's ammunition, health and
// weapon values, the failure after the death fade, sound effects obeying
// "soundfx", and firing after a sprint only once the joystick is released.
// Safe to call more than once.
void InstallFrameworkHooks();

// Backup weapon slot of the weapon set for a "Gun" value; -1 for none.
int BackupSlotForGun(int gun);

// Installs the hooks when its object wakes; placed in every mission scene.
class FrameworkHooks : public eng::Component {
 public:
  void Awake() override;
  static void Describe(eng::TypeBuilder<FrameworkHooks>&) {}
};

}  // namespace game
