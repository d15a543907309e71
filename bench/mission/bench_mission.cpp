// One mission frame of the framework and physics (no drawing) with a
// growing number of soldiers fighting the player across a level with cover.
// The player cannot die, so every soldier keeps thinking, moving and
// shooting for the whole run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/shooter.h"
#include "runtime/assets/catalogue.h"
#include "runtime/core/world.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/physics_bridge/install_physics.h"
#include "runtime/scene/scene_loader.h"

namespace {

using nlohmann::json;

json Box(const std::string& name, json pos, json size) {
  return {
      {"name", name},
      {"layer", "Level"},
      {"position", pos},
      {"components",
       {{{"type", "BoxCollider"}, {"size", size}}, {{"type", "MeshRenderer"}, {"size", size}}}}};
}

struct Mission {
  eng::AssetCatalogue assets;
  eng::HeadlessBackend backend{1280, 800};
  std::unique_ptr<eng::World> world;

  explicit Mission(int enemies) {
    std::string data = SF_BENCH_DATA_DIR;
    assets.LoadFolder(data + "/assets");
    world = std::make_unique<eng::World>(backend, assets);
    eng::InstallPhysics(*world);
    json templates = eng::ReadJsonFile(data + "/scenes/shooter/templates.json")["templates"];
    json objects = json::array();
    objects.push_back(Box("Floor", {0, -0.5, 0}, {200, 1, 200}));
    for (int i = 0; i < 24; ++i) {  // crates and walls to hide behind
      float a = float(i) * 0.2618f;
      float r = 12 + float(i % 3) * 8;
      objects.push_back(Box("Cover" + std::to_string(i), {r * std::cos(a), 0.9, r * std::sin(a)},
                            {1.5, 1.8, 1.5}));
    }
    objects.push_back({{"use", "ShooterPlayerRig"}, {"name", "Player"}, {"position", {0, 0, 0}}});
    for (int i = 0; i < enemies; ++i) {
      float a = float(i) * 2.39996f;  // spread round the player
      float r = 18 + float(i % 7) * 4;
      objects.push_back({{"use", "ShooterEnemySoldier"},
                         {"name", "Soldier" + std::to_string(i)},
                         {"position", {r * std::cos(a), 0, r * std::sin(a)}}});
    }
    json doc = {{"templates", templates}, {"objects", objects}};
    world->SetSceneBuilder([doc](eng::World& w, const std::string&) {
      return eng::SceneLoader::BuildFrom(w, doc, "bench level");
    });
    world->SetCatalogue({"Bench"});
    world->LoadNow("Bench");
    auto* player = world->FindByPath("/Player")->GetComponent<shooter::ShooterPlayer>();
    player->maximumHitPoints = player->hitPoints = 1e9f;
    // The worst case: every soldier sees all round and far.
    for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All()) {
      auto* ai = e->GetComponent<shooter::ShooterEnemyAI>();
      ai->fieldOfView = 360;
      ai->sightRange = 200;
      ai->Alert();
    }
    for (int i = 0; i < 120; ++i) world->Frame();  // everyone has noticed and is fighting
  }
};

void BM_MissionFrame(benchmark::State& state) {
  Mission m(int(state.range(0)));
  for (auto _ : state) m.world->Frame();
  int fighting = 0;
  for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All())
    if (e->GetComponent<shooter::ShooterEnemyAI>()->state >= 2) ++fighting;
  state.counters["fighting"] = fighting;
  state.SetComplexityN(state.range(0));
  state.counters["enemies"] = double(state.range(0));
}
BENCHMARK(BM_MissionFrame)
    ->Arg(12)
    ->Arg(36)
    ->Arg(100)
    ->Arg(300)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
