// What the level map takes from a scene: solid boxes with their turned
// footprints (not triggers, not meshes without a collider), start markers by
// number and facing, enemies grouped by pack, and pickups.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/levelmap/level_plan.h"
#include "runtime/scene/scene_loader.h"
#include "runtime/test_world.h"

namespace {

const char* const kLevel = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [
    {"type": "MeshRenderer", "size": [20, 1, 20]}, {"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"name": "Tower", "position": [5, 2, 5], "rotation": [0, 90, 0], "components": [
    {"type": "MeshRenderer", "size": [4, 4, 2]}, {"type": "BoxCollider", "size": [4, 4, 2]}]},
  {"name": "Zone", "components": [
    {"type": "MeshRenderer", "size": [3, 3, 3]}, {"type": "BoxCollider", "isTrigger": true}]},
  {"name": "Decor", "components": [{"type": "MeshRenderer", "size": [9, 9, 9]}]},
  {"name": "StartPoints", "children": [
    {"name": "Start10", "position": [-3, 0, -3]},
    {"name": "Start2", "position": [1, 0, 1], "rotation": [0, 90, 0]}]},
  {"name": "EnemyPack01", "children": [
    {"name": "A", "active": false, "position": [2, 0, 8], "components": [{"type": "ShooterEnemy"}]},
    {"name": "B", "active": false, "position": [3, 0, 8], "components": [{"type": "ShooterEnemy"}]}]},
  {"name": "EnemyPack02", "children": [
    {"name": "C", "active": false, "position": [-8, 0, 2], "components": [{"type": "ShooterEnemy"}]}]},
  {"name": "HealthPack", "position": [0, 0, -6], "components": [{"type": "ShooterPickup"}]}
]})";

TEST(LevelPlan, TakesSolidBoxesStartsPacksAndPickupsFromTheScene) {
  sftest::TestWorld t;
  auto roots = eng::SceneLoader::BuildFrom(t.world, nlohmann::json::parse(kLevel), "level.json");
  levelmap::LevelPlan plan = levelmap::PlanOf(roots);
  for (eng::GameObject* r : roots) t.world.DeleteDetached(r);

  ASSERT_EQ(plan.boxes.size(), 2u);  // the trigger and the mesh without a collider are not solid
  EXPECT_FLOAT_EQ(plan.boxes[0].top, 0);  // the floor, drawn first
  EXPECT_FLOAT_EQ(plan.boxes[1].top, 4);
  // The tower is turned a quarter: its 4 m side now runs along z.
  float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
  for (const eng::Vec2& c : plan.boxes[1].corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), z0 = std::min(z0, c.y), z1 = std::max(z1, c.y);
  }
  EXPECT_NEAR(x0, 4, 1e-4f);
  EXPECT_NEAR(x1, 6, 1e-4f);
  EXPECT_NEAR(z0, 3, 1e-4f);
  EXPECT_NEAR(z1, 7, 1e-4f);

  ASSERT_EQ(plan.starts.size(), 2u);
  EXPECT_EQ(plan.starts[0].number, 2);  // by number, not by file order
  EXPECT_EQ(plan.starts[1].number, 10);
  EXPECT_NEAR(plan.starts[0].facing.x, 1, 1e-4f);
  EXPECT_NEAR(plan.starts[0].facing.y, 0, 1e-4f);
  EXPECT_NEAR(plan.starts[1].facing.y, 1, 1e-4f);

  ASSERT_EQ(plan.packs.size(), 2u);  // inactive pack members count: the mission clones them
  EXPECT_EQ(plan.packs[0].name, "EnemyPack01");
  EXPECT_EQ(plan.packs[0].members.size(), 2u);
  EXPECT_EQ(plan.packs[1].members.size(), 1u);
  ASSERT_EQ(plan.pickups.size(), 1u);
  EXPECT_FLOAT_EQ(plan.pickups[0].y, -6);
}

}  // namespace
