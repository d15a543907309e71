#pragma once

#include "platform/engine.h"

namespace game {

// Slides the weapons panel in and out; the tab menu calls it.
class WeaponAnimationcontroller : public eng::Component {
 public:
  eng::Animator* anim = nullptr;
  void Start() override;
  void loadWeapongAnimation();
  void stopWeapongAnimation();
  static void Describe(eng::TypeBuilder<WeaponAnimationcontroller>& t);
};

}  // namespace game
