#pragma once

#include "platform/engine.h"
#include "platform/shooter.h"

namespace game {

// Of the five buyable weapons only the equipped one ("Gun") is owned during
// a mission; a change of "Gun" takes effect in the next frame.
class SelectGun : public eng::Component {
 public:
  shooter::ShooterWeapon* mp5behavious = nullptr;
  shooter::ShooterWeapon* m4behavious = nullptr;
  shooter::ShooterWeapon* ak47behavious = nullptr;
  shooter::ShooterWeapon* shotgunbehavious = nullptr;
  shooter::ShooterWeapon* sniperbehavious = nullptr;

  void Start() override;
  void Update() override;
  static void Describe(eng::TypeBuilder<SelectGun>& t);

 private:
  void Apply();
};

}  // namespace game
