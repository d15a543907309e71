// Crowds: characters kept apart without sweeping against each other, walls
// still holding them, and rays and triggers finding characters in the crowd.
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "physics_test_world.h"

namespace eng::phys::testing {
namespace {

constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;

class CrowdTest : public PhysicsTest {
 protected:
  CharacterId Spawn(glm::vec3 foot, uint64_t user) {
    return world.AddCharacter(kRadius, kHeight, foot, 0, user);
  }
  // The smallest distance between any two of them, across the floor.
  float ClosestPair(const std::vector<CharacterId>& crowd) const {
    float closest = 1e9f;
    for (size_t i = 0; i < crowd.size(); ++i)
      for (size_t j = i + 1; j < crowd.size(); ++j) {
        glm::vec3 d = world.CharacterPosition(crowd[i]) - world.CharacterPosition(crowd[j]);
        closest = std::min(closest, std::hypot(d.x, d.z));
      }
    return closest;
  }
};

TEST_F(CrowdTest, TwoWalkingIntoEachOtherStopAtTouchingAndShareTheWay) {
  CharacterId a = Spawn({-2, 0, 0}, 1);
  CharacterId b = Spawn({2, 0, 0}, 2);
  world.SetCharacterMove(a, {3, 0, 0});
  world.SetCharacterMove(b, {-3, 0, 0});
  Steps(100);
  const glm::vec3 pa = world.CharacterPosition(a), pb = world.CharacterPosition(b);
  EXPECT_NEAR(pb.x - pa.x, 2 * kRadius, 0.07f);  // at most one step's walk inside
  EXPECT_NEAR(pa.x + pb.x, 0, 0.02f);            // neither pushes the other back
}

// Everyone spawned on the same spot in a pen: they spread out, nobody is
// pushed through the pen's walls, and all stay on the floor.
TEST_F(CrowdTest, APileUpSpreadsOutInsideItsWalls) {
  const float pen = 2.5f;  // inner half size
  Block({pen + 0.5f, 1, 0}, {0.5f, 1, pen + 1}, 11);
  Block({-pen - 0.5f, 1, 0}, {0.5f, 1, pen + 1}, 12);
  Block({0, 1, pen + 0.5f}, {pen + 1, 1, 0.5f}, 13);
  Block({0, 1, -pen - 0.5f}, {pen + 1, 1, 0.5f}, 14);
  std::vector<CharacterId> crowd;
  for (int i = 0; i < 12; ++i) crowd.push_back(Spawn({0.01f * float(i % 3), 0, 0}, 100 + i));
  crowd.push_back(Spawn({0, 0, 0}, 200));  // exactly on top of the first
  Steps(150);
  EXPECT_GT(ClosestPair(crowd), 2 * kRadius - 0.02f);
  for (CharacterId c : crowd) {
    glm::vec3 p = world.CharacterPosition(c);
    EXPECT_LE(std::abs(p.x), pen - kRadius + 0.01f) << c;
    EXPECT_LE(std::abs(p.z), pen - kRadius + 0.01f) << c;
    EXPECT_NEAR(p.y, 0, 0.02f) << c;
    EXPECT_TRUE(world.OnGround(c)) << c;
  }
}

TEST_F(CrowdTest, OneShovedOffAnEdgeFalls) {
  // A ledge 1 m high whose edge is at x = 0.
  world.AddStatic(Shape::MakeBox({5, 0.5f, 5}), {-5, 0.5f, 0}, kNoTurn, 0, 11);
  CharacterId slow = Spawn({-0.6f, 1, 0}, 1);
  CharacterId walker = Spawn({-2, 1, 0}, 2);
  Steps(5);
  // Both walk, so the faster one shoves the slower one along.
  world.SetCharacterMove(walker, {3, 0, 0});
  world.SetCharacterMove(slow, {0.1f, 0, 0});
  Steps(50);
  ASSERT_GT(world.CharacterPosition(slow).x, kRadius);  // past the edge
  world.SetCharacterMove(walker, {0, 0, 0});
  world.SetCharacterMove(slow, {0, 0, 0});
  Steps(60);
  EXPECT_NEAR(world.CharacterPosition(slow).y, 0, 0.02f);
  EXPECT_TRUE(world.OnGround(slow));
}

TEST_F(CrowdTest, DisabledAndRemovedCharactersTakeNoPart) {
  CharacterId a = Spawn({0, 0, 0}, 1);
  CharacterId gone = Spawn({0.2f, 0, 0}, 2);
  CharacterId off = Spawn({-0.2f, 0, 0}, 3);
  world.Remove(gone);
  world.SetEnabled(off, false);
  Steps(10);
  EXPECT_NEAR(world.CharacterPosition(a).x, 0, 1e-4f);
  EXPECT_FALSE(world.Raycast({-3, 1, 0}, {1, 0, 0}, 2.5f, kAllLayers));
  world.SetEnabled(off, true);
  Steps(30);
  EXPECT_GT(std::abs(world.CharacterPosition(a).x - world.CharacterPosition(off).x),
            2 * kRadius - 0.02f);
}

// A shot down a line of soldiers, with more standing beside it, hits the
// nearest exactly; a line of sight passes through all of them to the wall.
TEST_F(CrowdTest, RaysFindTheFirstOfACrowdExactlyAndSightPassesThrough) {
  Block({9, 1, 0}, {0.5f, 1, 3}, 11);
  for (int row = -2; row <= 2; ++row)
    for (int i = 0; i < 7; ++i) Spawn({1.5f + float(i), 0, 1.0f * float(row)}, 100 + 10 * row + i);
  Steps(1);
  auto hit = world.Raycast({-3, 1, 0}, {1, 0, 0}, kNoLimit, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_TRUE(hit->isCharacter);
  EXPECT_EQ(hit->user, 100u);
  EXPECT_NEAR(hit->distance, 4.5f - kRadius, 5e-3f);
  EXPECT_FALSE(world.LineOfSight({-3, 1, 0}, {10, 1, 0}, kAllLayers));
  EXPECT_TRUE(world.LineOfSight({-3, 1, 0}, {8.4f, 1, 0}, kAllLayers));
  EXPECT_FALSE(world.LineOfSight({-3, 1, 0}, {8.4f, 1, 0}, kAllLayers, true));
}

// A line of sight stops looking at the first thing in its way; whether it
// is clear must still be exactly whether a full cast finds anything short of
// the target, across layers, turned walls, triggers and a crowd in the way.
TEST_F(CrowdTest, LineOfSightAgreesWithAFullCastOfEveryHit) {
  Block({4, 1, 0}, {0.25f, 1, 1.5f}, 11);
  Block({6, 1.5f, 3}, {1, 1.5f, 0.25f}, 12, 3);
  world.AddStatic(Shape::MakeBox({1.5f, 1, 0.2f}), {-4, 1, -3},
                  glm::angleAxis(0.6f, glm::vec3(0, 1, 0)), 0, 13);
  world.AddStatic(Shape::MakeSphere(0.7f), {-2, 1, 4}, kNoTurn, 2, 14);
  world.AddTrigger(Shape::MakeBox({1, 2, 1}), {0, 1, -5}, kNoTurn, 0, 15);
  for (int i = 0; i < 12; ++i)
    Spawn({-6.f + 1.1f * float(i), 0, 1.5f + 0.3f * float(i % 3)}, 100 + i);
  Steps(1);
  const glm::vec3 eyes[] = {{0, 1.5f, 0}, {-7, 1, -6}, {7, 0.8f, 6}};
  const uint32_t masks[] = {kAllLayers, ~1u, 1u << 3, (1u << 2) | 1u};
  int blocked = 0, clear = 0;
  for (glm::vec3 eye : eyes)
    for (int x = -8; x <= 8; x += 2)
      for (int z = -8; z <= 8; z += 2)
        for (uint32_t mask : masks)
          for (bool charactersBlock : {false, true}) {
            const glm::vec3 target(float(x) + 0.3f, 1.2f, float(z) - 0.1f);
            const glm::vec3 d = target - eye;
            const float len = glm::length(d);
            bool expectClear = true;
            for (const RayHit& h : world.RaycastAll(eye, d, len, mask))
              if (charactersBlock || !h.isCharacter) expectClear = false;
            ASSERT_EQ(world.LineOfSight(eye, target, mask, charactersBlock), expectClear)
                << "from " << eye.x << "," << eye.z << " to " << x << "," << z << " mask " << mask
                << (charactersBlock ? " with characters" : "");
            ++(expectClear ? clear : blocked);
          }
  // The scene must give both answers often, or the comparison proves little.
  EXPECT_GT(blocked, 100);
  EXPECT_GT(clear, 100);
}

TEST_F(CrowdTest, RaycastFirstLooksPastRefusedHits) {
  Spawn({2, 0, 0}, 1);
  Spawn({4, 0, 0}, 2);
  Block({6.5f, 1, 0}, {0.5f, 1, 2}, 3);
  auto notOne = [](uint64_t user) { return user != 1; };
  auto hit = world.RaycastFirst({0, 1, 0}, {1, 0, 0}, kNoLimit, kAllLayers, notOne);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 2u);
  EXPECT_NEAR(hit->distance, 4 - kRadius, 5e-3f);
  auto wallsOnly = [](uint64_t user) { return user == 3; };
  hit = world.RaycastFirst({0, 1, 0}, {1, 0, 0}, kNoLimit, kAllLayers, wallsOnly);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 6, 1e-4f);
  EXPECT_FALSE(world.RaycastFirst({0, 1, 0}, {1, 0, 0}, 5, kAllLayers, wallsOnly));
}

TEST_F(CrowdTest, ACrowdWalkingThroughATriggerEntersAndLeavesOnceEach) {
  world.AddTrigger(Shape::MakeBox({0.5f, 1, 3}), {0, 1, 0}, kNoTurn, 0, 77);
  std::vector<CharacterId> crowd;
  for (int i = 0; i < 5; ++i) {
    crowd.push_back(Spawn({-4, 0, -2 + float(i)}, 10 + i));
    world.SetCharacterMove(crowd.back(), {4, 0, 0});
  }
  std::vector<uint64_t> entered, left;
  for (int i = 0; i < 120; ++i) {
    world.Step(kDt);
    for (auto& [t, u] : world.TakeTriggerEnters()) entered.push_back(u);
    for (auto& [t, u] : world.TakeTriggerExits()) left.push_back(u);
  }
  std::sort(entered.begin(), entered.end());
  std::sort(left.begin(), left.end());
  const std::vector<uint64_t> all{10, 11, 12, 13, 14};
  EXPECT_EQ(entered, all);
  EXPECT_EQ(left, all);
}

}  // namespace
}  // namespace eng::phys::testing
