#pragma once

namespace game {

// Seconds of quiet after which one more enemy comes looking for the player.
constexpr float kQuietSeconds = 8;

// Nobody waits for ever at the start of a mission: while no enemy is
// fighting the player, every kQuietSeconds of game time the idle enemy
// nearest to him hears him and comes looking, one at a time, so that a
// newcomer standing at the start meets his enemies one by one instead of
// walking into all of them at once.
class EnemyApproach {
 public:
  // Called every frame with the game time; returns whether an enemy was sent.
  bool Update(double now);
  int sent() const { return sent_; }

 private:
  double quietSince_ = -1;
  int sent_ = 0;
};

}  // namespace game
