#pragma once

#include "platform/engine.h"

namespace game {

// A health pack: restores hit points when the player uses it, unless he is
// already at full health (then it only sounds and stays).
class HealthPickup : public eng::Component {
 public:
  float healthToAdd = 25;
  bool removeOnUse = true;
  eng::Sound pickupSound;
  eng::Sound fullSound;
  eng::GameObject* playerObj = nullptr;
  eng::GameObject* myTransform = nullptr;

  void Start() override;
  void PickUpItem();
  static void Describe(eng::TypeBuilder<HealthPickup>& t);
};

}  // namespace game
