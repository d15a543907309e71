#include "app/crowded_mission.h"

#include <cmath>
#include <stdexcept>

#include "game/mission/game_controller.h"
#include "platform/shooter.h"
#include "runtime/core/world.h"

namespace app {

void EnterCrowdedMission(eng::World& world) {
  eng::GameObject* briefing = world.FindByPath("/Briefing");
  eng::GameObject* player = world.FindByPath("/Player");
  if (!briefing || !player)
    throw std::runtime_error("crowded mission: scene " + world.activeScene() +
                             " has no /Briefing or /Player");
  briefing->SendMessage("ObjectiveOK");
  auto* shooter = player->GetComponent<shooter::ShooterPlayer>();
  shooter->maximumHitPoints = shooter->hitPoints = 1e9f;
}

void CrowdTheMission(eng::World& world, int enemies) {
  auto* controller = eng::FindObjectOfType<game::GameController>();
  if (!controller || controller->spawnThisEnemyPack.empty())
    throw std::runtime_error("crowded mission: scene " + world.activeScene() +
                             " has no enemy pack to clone");
  const auto& pack = controller->spawnThisEnemyPack;
  // On a spiral whose rings are as far apart as its neighbours, about 2.3 m,
  // so that 1000 fill the walled square and 100 its middle. (Packing 1000
  // onto a few fixed rings put them 0.45 m apart, inside one another, which
  // measures untangling a pile-up rather than a crowd.)
  for (int i = int(shooter::ShooterEnemy::All().size()); i < enemies; ++i) {
    eng::GameObject* clone = eng::Instantiate(pack[size_t(i) % pack.size()]);
    const float a = float(i) * 2.39996f, r = 1.3f * std::sqrt(float(i) + 20);
    clone->transform().SetPosition({r * std::cos(a), 0, 4 + r * std::sin(a)});
    clone->SetActive(true);
  }
  // The worst case: every one sees all round and far, and fights.
  for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All()) {
    auto* ai = e->GetComponent<shooter::ShooterEnemyAI>();
    ai->fieldOfView = 360;
    ai->sightRange = 200;
    ai->Alert();
  }
}

}  // namespace app
