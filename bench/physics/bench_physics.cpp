// Cost of one physics step of a mission: a level of about 200 boxes, the
// player and a crowd of enemies walking about, and one line of sight per
// enemy per step (their looks at the player).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "runtime/physics/physics_world.h"

namespace {

using eng::phys::CharacterId;
using eng::phys::PhysicsWorld;
using eng::phys::Shape;

constexpr float kDt = 0.02f;
constexpr float kArena = 30;  // half size
const glm::quat kNoTurn(1, 0, 0, 0);

struct Mission {
  PhysicsWorld world;
  CharacterId player = 0;
  std::vector<CharacterId> enemies;
  std::vector<glm::vec3> headings;
  std::mt19937 rng{7};
  int step = 0;

  explicit Mission(int enemyCount) {
    // Floor and four outer walls.
    world.AddStatic(Shape::MakeBox({kArena, 0.5f, kArena}), {0, -0.5f, 0}, kNoTurn, 0, 1);
    for (int side = 0; side < 4; ++side) {
      glm::vec3 half = side < 2 ? glm::vec3(0.5f, 3, kArena) : glm::vec3(kArena, 3, 0.5f);
      float s = side % 2 ? 1.f : -1.f;
      glm::vec3 pos = side < 2 ? glm::vec3(s * kArena, 3, 0) : glm::vec3(0, 3, s * kArena);
      world.AddStatic(Shape::MakeBox(half), pos, kNoTurn, 0, 2 + side);
    }
    // Crates, pillars, low steps and wall pieces, some turned.
    std::uniform_real_distribution<float> where(-kArena + 3, kArena - 3), size(0.2f, 2.f),
        turn(0, 3.14f);
    for (int i = 0; i < 195; ++i) {
      glm::vec3 half(size(rng), i % 5 == 0 ? 0.15f : size(rng), size(rng));
      glm::vec3 pos(where(rng), half.y, where(rng));
      glm::quat rot = glm::angleAxis(i % 3 == 0 ? turn(rng) : 0.f, glm::vec3(0, 1, 0));
      world.AddStatic(Shape::MakeBox(half), pos, rot, 0, 100 + i);
    }
    player = world.AddCharacter(0.4f, 1.8f, {0, 0.1f, 0}, 8, 10);
    std::uniform_real_distribution<float> angle(0, 6.28f);
    for (int i = 0; i < enemyCount; ++i) {
      glm::vec3 at(where(rng), 0.1f, where(rng));
      enemies.push_back(world.AddCharacter(0.4f, 1.8f, at, 9, 1000 + i));
      float a = angle(rng);
      headings.push_back(glm::vec3(std::cos(a), 0, std::sin(a)) * 2.5f);
    }
    // Let everyone land before measuring.
    for (int i = 0; i < 50; ++i) world.Step(kDt);
  }

  // One step as a mission runs it.
  size_t Step() {
    ++step;
    // Enemies pick a new heading now and then; the player strafes in circles.
    std::uniform_real_distribution<float> angle(0, 6.28f);
    for (size_t i = 0; i < enemies.size(); ++i) {
      if ((step + i) % 100 == 0) {
        float a = angle(rng);
        headings[i] = glm::vec3(std::cos(a), 0, std::sin(a)) * 2.5f;
      }
      world.SetCharacterMove(enemies[i], headings[i]);
    }
    float t = step * kDt;
    world.SetCharacterMove(player, glm::vec3(std::cos(t), 0, std::sin(t)) * 5.f);
    if (step % 60 == 0 && world.OnGround(player)) world.Jump(player, 5);
    world.Step(kDt);

    // Each enemy looks at the player as the game's soldiers do: a line of
    // sight that ends at the player's eye and that other characters do not
    // cut (a ray without an end would stop at whoever stands nearest in the
    // crowd, and cost more the bigger the crowd).
    glm::vec3 eye = world.CharacterPosition(player) + glm::vec3(0, 1.6f, 0);
    size_t seen = 0;
    for (CharacterId e : enemies) {
      glm::vec3 from = world.CharacterPosition(e) + glm::vec3(0, 1.6f, 0);
      if (world.LineOfSight(from, eye, eng::phys::kDefaultLayers)) ++seen;
    }
    world.TakeTriggerEnters();
    world.TakeTriggerExits();
    world.TakeImpacts();
    return seen;
  }
};

void BM_MissionStep(benchmark::State& state) {
  Mission m(int(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(m.Step());
  state.counters["enemies"] = double(state.range(0));
}
BENCHMARK(BM_MissionStep)
    ->Arg(12)
    ->Arg(36)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// The same crowd standing still: what idle enemies cost.
void BM_IdleStep(benchmark::State& state) {
  Mission m(int(state.range(0)));
  for (CharacterId e : m.enemies) m.world.SetCharacterMove(e, glm::vec3(0));
  for (auto _ : state) m.world.Step(kDt);
}
BENCHMARK(BM_IdleStep)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One shot across the level.
void BM_Raycast(benchmark::State& state) {
  Mission m(36);
  std::uniform_real_distribution<float> where(-kArena + 1, kArena - 1);
  std::vector<std::pair<glm::vec3, glm::vec3>> rays;
  for (int i = 0; i < 256; ++i)
    rays.emplace_back(glm::vec3(where(m.rng), 1.5f, where(m.rng)),
                      glm::vec3(where(m.rng), 1.0f, where(m.rng)));
  size_t i = 0;
  for (auto _ : state) {
    auto& [from, to] = rays[i++ & 255];
    benchmark::DoNotOptimize(
        m.world.Raycast(from, to - from, eng::phys::kNoLimit, eng::phys::kDefaultLayers));
  }
}
BENCHMARK(BM_Raycast);

}  // namespace

BENCHMARK_MAIN();
