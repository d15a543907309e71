#pragma once

#include <vector>

#include "game/autoplay/bot_senses.h"
#include "game/mission/enemy_set.h"
#include "game/utilities/screen_edge_marker.h"
#include "platform/engine.h"
#include "platform/shooter.h"

namespace game {

// Points the way to the fight: keeps the mission's edge marker on the
// nearest living enemy the player has seen on screen or heard firing, over
// him while he is in view and on the screen's edge the way he lies while
// he is not. Enemies never seen nor heard are not given away; while none
// is known the marker is hidden.
class EnemyMarker : public eng::Component {
 public:
  eng::GameObject* player = nullptr;
  ScreenEdgeMarker* marker = nullptr;

  void Update() override;
  static void Describe(eng::TypeBuilder<EnemyMarker>& t);

  // The enemy marked now, or null.
  const shooter::ShooterEnemy* marked() const { return marked_; }

 private:
  BotSenses senses_;  // what a player can see and hear, as the bot knows it
  EnemySet known_;    // seen or heard and still alive
  // Kept to reuse their memory: those learnt at a look, and the known found
  // alive.
  std::vector<const shooter::ShooterEnemy*> learnt_, living_;
  double heardAt_ = -1;
  static constexpr double kLookInterval = 0.02;  // seconds of game time
  double lookedAt_ = -1e9;
  const shooter::ShooterEnemy* marked_ = nullptr;
};

}  // namespace game
