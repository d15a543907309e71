#pragma once

#include <vector>

#include "game/mission/enemy_approach.h"
#include "platform/engine.h"

namespace game {

// One per mission scene, for every level of its campaign: the saved level
// picks the player's start point, the kill target and which of the two
// enemy packs is used. Later waves come from the same pack each time
// exactly 13 more enemies have died, and the radar is rebuilt after each.
class GameController : public eng::Component {
 public:
  static inline int enemiesShouldDie = 0;
  static inline int waveIndexCounter = 0;

  eng::GameObject* player = nullptr;
  std::vector<eng::GameObject*> StartPoint;
  std::vector<eng::GameObject*> playerPosition;
  std::vector<eng::GameObject*> enemyPackToInstantiate01;
  std::vector<eng::GameObject*> enemyPackToInstantiate02;
  eng::GameObject* playerRadarScript = nullptr;
  eng::GameObject* bgmusic = nullptr;
  eng::GameObject* bgmusic2 = nullptr;
  std::vector<eng::GameObject*> spawnThisEnemyPack;
  int enemiesGenerated = 0;
  int generatedInThisWave = 0;
  // How well the soldiers shoot on each level (entry L - 1), times their
  // own accuracy; empty, or a level not listed, keeps the built-in rise.
  std::vector<float> enemyStrength;
  int sentToPlayer = 0;  // read-out: enemies sent to find a player nobody was fighting

  void Awake() override;
  void Start() override;
  void Update() override;
  void spawnEnemies(const std::vector<eng::GameObject*>& enemies);
  void destroyPositionsAfterAllocation();
  static void Describe(eng::TypeBuilder<GameController>& t);

 private:
  EnemyApproach approach_;
};

}  // namespace game
