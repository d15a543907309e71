#include "game/mission/game_controller.h"

#include <string>

#include "game/common/scene_objects.h"
#include "game/mission/framework_hooks.h"
#include "game/mission/mission_rules.h"
#include "game/mission/radar.h"
#include "game/state/pref_keys.h"
#include "platform/shooter.h"

namespace game {

void GameController::Awake() {
  InstallFrameworkHooks();
  const int level = GetPref(keys::kCurrentLevel);
  eng::app::Log("Current Level Poitions...." + std::to_string(level));
  // The music objects wait hidden in the scene and are shown only when the
  // setting is on: playing as they were made and stopped here, they were
  // heard for a moment whenever the sound device mixed in between.
  const bool music = GetPref(keys::kMusic) == 1;
  SetShown(bgmusic, music);
  SetShown(bgmusic2, music);
  eng::app::SetSleepTimeout(eng::app::kSleepNever);
  // A level without a start marker leaves the player where the scene put him.
  if (player && level >= 1 && level <= int(StartPoint.size()) && StartPoint[level - 1]) {
    const eng::Transform& marker = StartPoint[level - 1]->transform();
    player->transform().SetPosition(marker.position());
    player->transform().SetRotation(marker.rotation());
    if (auto* body = player->GetComponent<eng::CharacterController>();
        body && body->isActiveAndEnabled())
      body->Teleport(marker.position());
  }
}

void GameController::Start() {
  waveIndexCounter = 0;
  enemiesGenerated = 0;
  generatedInThisWave = 0;
  // Only the top is cut to the last level: a level of 0 or less keeps its
  // kill target of 0 or less, which wins the mission one second in.
  const int level = ClampedPref(keys::kCurrentLevel, INT32_MIN, kLevelsPerCampaign);
  enemiesShouldDie = mission::KillTarget(level);
  spawnThisEnemyPack =
      mission::PackForLevel(level) == 1 ? enemyPackToInstantiate01 : enemyPackToInstantiate02;
  spawnEnemies(spawnThisEnemyPack);
  eng::app::Log(level <= 11 ? "PlayerPositions22222222222" + std::to_string(level)
                            : std::string("PlayerPositions1111111111"));
  Invoke("destroyPositionsAfterAllocation", 5);
}

void GameController::spawnEnemies(const std::vector<eng::GameObject*>& enemies) {
  const int n = int(enemies.size());
  for (int i = 0; i < n; ++i) {
    if (i + 1 <= enemiesShouldDie - enemiesGenerated && enemies[i]) {
      // Templates wait inactive in the scene; every clone is a live enemy.
      eng::GameObject* clone = eng::Instantiate(enemies[i]);
      if (auto* ai = clone->GetComponent<shooter::ShooterEnemyAI>())
        ai->accuracy *= mission::EnemyStrength(GetPref(keys::kCurrentLevel), enemyStrength);
      clone->SetActive(true);
      ++generatedInThisWave;
    }
    if (i == n - 1) {
      enemiesGenerated += generatedInThisWave;
      generatedInThisWave = 0;
    }
  }
}

void GameController::destroyPositionsAfterAllocation() {
  for (eng::GameObject* o : playerPosition)
    if (o) eng::Destroy(o);
}

void GameController::Update() {
  if (eng::time::FrameCount() % 30 == 0) eng::app::ReclaimMemory();
  if (approach_.Update(eng::time::Time())) sentToPlayer = approach_.sent();
  if (waveIndexCounter == mission::kWaveDeaths) {
    waveIndexCounter = 0;
    spawnEnemies(spawnThisEnemyPack);
    if (playerRadarScript) {
      if (auto* radar = playerRadarScript->GetComponent<Radar>()) {
        radar->DestroypreviousRadarPrefabs();
        radar->callFunction();
      }
    }
  }
}

void GameController::Describe(eng::TypeBuilder<GameController>& t) {
  t.Shared("enemiesShouldDie", &GameController::enemiesShouldDie)
      .Shared("waveIndexCounter", &GameController::waveIndexCounter)
      .Field("player", &GameController::player)
      .Field("StartPoint", &GameController::StartPoint)
      .Field("playerPosition", &GameController::playerPosition)
      .Field("enemyPackToInstantiate01", &GameController::enemyPackToInstantiate01)
      .Field("enemyPackToInstantiate02", &GameController::enemyPackToInstantiate02)
      .Field("playerRadarScript", &GameController::playerRadarScript)
      .Field("bgmusic", &GameController::bgmusic)
      .Field("bgmusic2", &GameController::bgmusic2)
      .Field("spawnThisEnemyPack", &GameController::spawnThisEnemyPack)
      .Field("enemiesGenerated", &GameController::enemiesGenerated)
      .Field("generatedInThisWave", &GameController::generatedInThisWave)
      .Field("enemyStrength", &GameController::enemyStrength)
      .Field("sentToPlayer", &GameController::sentToPlayer)
      .Method("destroyPositionsAfterAllocation", &GameController::destroyPositionsAfterAllocation);
}
SF_COMPONENT(GameController);

}  // namespace game
