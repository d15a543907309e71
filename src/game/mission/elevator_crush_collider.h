#pragma once

#include "platform/engine.h"

namespace game {

// The crush volume under an elevator: the player caught in it dies, once.
class ElevatorCrushCollider : public eng::Component {
 public:
  eng::Sound squishSnd;
  bool fxPlayed = false;

  void OnTriggerEnter(eng::Collider* other) override;
  static void Describe(eng::TypeBuilder<ElevatorCrushCollider>& t);
};

// Switches a box-shaped trigger volume on when anything enters this one.
class EdgeClimbTriggerActivate : public eng::Component {
 public:
  eng::BoxCollider* triggerToActivate = nullptr;

  void OnTriggerEnter(eng::Collider* other) override;
  static void Describe(eng::TypeBuilder<EdgeClimbTriggerActivate>& t);
};

}  // namespace game
