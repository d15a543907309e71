// A mission carries only the weapon equipped in the shop. The switch button,
// Q and the mouse wheel then have nothing to switch to; rather than nothing
// happening, the player hears a refusal and reads why for a moment.
#pragma once

#include <string>

#include "platform/engine.h"

namespace shooter {
class ShooterWeaponSet;
}

namespace game {

class OneWeaponNotice : public eng::Component {
 public:
  std::string text = "ONE WEAPON CARRIED - EQUIP ANOTHER IN THE SHOP";
  eng::Sound refusedSound;
  float refusedVolume = 0.7f;
  float seconds = 1.6f;
  // Published for scripts: whether the notice is up, and how many asks for
  // another weapon found none this mission.
  bool noticeShown = false;
  int refusals = 0;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  static void Describe(eng::TypeBuilder<OneWeaponNotice>& t);

 private:
  shooter::ShooterWeaponSet* set_ = nullptr;
  bool wheelHeld_ = false;
  double shownUntil_ = -1;
};

}  // namespace game
