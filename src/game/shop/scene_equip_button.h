// The weapon box's equip button: equips the shown weapon and also switches
// the player's weapon at once, through the shooter framework's weapon set
// and input state.
#pragma once

#include "game/shop/shop_buttons.h"
#include "platform/shooter.h"

namespace game {

class sceneEquipButton : public WeaponEquipButton {
 public:
  shooter::ShooterInput* InputComponent = nullptr;
  shooter::ShooterWeaponSet* PW = nullptr;

  static void Describe(eng::TypeBuilder<sceneEquipButton>& t);

 protected:
  void Press() override;

 private:
  void SwitchPlayerWeapon(int n);
};

}  // namespace game
