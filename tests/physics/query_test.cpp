// Ray casts, sphere overlaps and lines of sight.
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "physics_test_world.h"

namespace eng::phys::testing {
namespace {

// Three walls across the x axis at x = 5, 10 and 15 on layers 0, 3 and 2
// ("ignore ray cast"), and a trigger at x = 2.
class RayTest : public PhysicsTest {
 protected:
  // The base SetUp has to run first, since it adds the floor that these walls stand on. The walls'
  // near faces end up at x = 4.75, 9.75 and 14.75, and the trigger covers x from 1.5 to 2.5.
  void SetUp() override {
    PhysicsTest::SetUp();
    near = Block({5, 2, 0}, {0.25f, 2, 3}, 11, 0);
    mid = Block({10, 2, 0}, {0.25f, 2, 3}, 12, 3);
    far = Block({15, 2, 0}, {0.25f, 2, 3}, 13, 2);
    trigger = world.AddTrigger(Shape::MakeBox({0.5f, 2, 3}), {2, 2, 0}, kNoTurn, 0, 14);
  }
  BodyId near = 0, mid = 0, far = 0, trigger = 0;
  // At a height of 1 the ray runs level above the floor and well inside the walls and the trigger,
  // which all reach from y = 0 to 4, so what a cast finds depends on x, layer and flags alone.
  const glm::vec3 eye{0, 1, 0};
  const glm::vec3 east{1, 0, 0};
};

// The trigger's face at 1.5 is nearer than the wall's at 5 - 0.25 = 4.75, so this also checks that
// triggers are left out unless asked for. The normal points back at the eye, hence -1 on x.
TEST_F(RayTest, HitsTheNearestBodyWithItsUserAndSurface) {
  auto hit = world.Raycast(eye, east, kNoLimit, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 11u);
  EXPECT_EQ(hit->body, near);
  EXPECT_FALSE(hit->isCharacter);
  EXPECT_NEAR(hit->distance, 4.75f, 1e-3f);
  EXPECT_NEAR(hit->point.x, 4.75f, 1e-3f);
  EXPECT_NEAR(hit->normal.x, -1, 1e-3f);
}

// One cast along the x axis and whom it should find. Zero can stand for "no hit" because no body
// in the scene has user 0.
struct MaskCase {
  const char* name;
  uint32_t mask;
  bool hitTriggers;
  float maxDist;
  uint64_t expectedUser;  // 0: no hit
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the struct's raw bytes, so it must stay in the same namespace as the struct.
void PrintTo(const MaskCase& c, std::ostream* os) {
  *os << c.name;
}

// RayTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class RayMaskTest : public RayTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RayMaskTest, RespectsLayersTriggersAndDistance) {
  const MaskCase& c = GetParam();
  // The direction is deliberately not of unit length. The limit must still count in world units:
  // if 4.5 were scaled by the length 3 it would reach 13.5, and the "too_short" case would hit the
  // wall at 4.75.
  auto hit = world.Raycast(eye, east * 3.f, c.maxDist, c.mask, c.hitTriggers);
  if (c.expectedUser == 0) {
    // The streamed message is evaluated only when the expectation fails, which means a hit exists,
    // so reading hit->user there does not touch an empty result.
    EXPECT_FALSE(hit) << "hit user " << hit->user;
  } else {
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->user, c.expectedUser);
  }
}

// Clearing bit 0 drops the near wall, the trigger and the floor together, leaving the layer 3 wall
// as the first hit. With bits 0 and 3 cleared from the default mask just the layer 2 wall could be
// hit, so expecting none checks that the default leaves layer 2 out. The limits 4.5 and 4.8 lie on
// either side of the face at 4.75.
INSTANTIATE_TEST_SUITE_P(Cases, RayMaskTest,
                         ::testing::Values(MaskCase{"all", kAllLayers, false, kNoLimit, 11},
                                           MaskCase{"triggers", kAllLayers, true, kNoLimit, 14},
                                           MaskCase{"skip_layer0", ~1u, false, kNoLimit, 12},
                                           MaskCase{"default_skips_ignore_layer",
                                                    kDefaultLayers & ~1u & ~8u, false, kNoLimit, 0},
                                           MaskCase{"only_layer2", 1u << 2, false, kNoLimit, 13},
                                           MaskCase{"too_short", kAllLayers, false, 4.5f, 0},
                                           MaskCase{"just_long_enough", kAllLayers, false, 4.8f,
                                                    11},
                                           MaskCase{"no_layers", 0u, true, kNoLimit, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// With triggers included the faces lie at 1.5, 4.75, 9.75 and 14.75, which gives the order 14, 11,
// 12, 13. The users are compared as a list, so a missing, repeated or swapped hit fails as well.
TEST_F(RayTest, RaycastAllListsEveryHitNearestFirst) {
  auto hits = world.RaycastAll(eye, east, kNoLimit, kAllLayers, true);
  std::vector<uint64_t> users;
  for (auto& h : hits) users.push_back(h.user);
  EXPECT_EQ(users, (std::vector<uint64_t>{14, 11, 12, 13}));
  EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(),
                             [](auto& a, auto& b) { return a.distance < b.distance; }));
}

// The ray starts on the shooter's own axis, so the shooter must not be reported. The target's
// surface is at 3.5 - 0.4 = 3.1, in front of the wall at 4.75. A hit keeps character ids and body
// ids in the same field, and isCharacter tells which kind it is.
TEST_F(RayTest, ARayFromInsideACharacterPassesOutOfItAndHitsOthers) {
  CharacterId shooter = world.AddCharacter(0.4f, 1.8f, {0, 0, 0}, 0, 21);
  CharacterId target = world.AddCharacter(0.4f, 1.8f, {3.5f, 0, 0}, 0, 22);
  auto hit = world.Raycast({0, 1.2f, 0}, east, kNoLimit, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 22u);
  EXPECT_EQ(hit->body, target);
  EXPECT_TRUE(hit->isCharacter);
  EXPECT_NEAR(hit->distance, 3.1f, 5e-3f);  // curved surfaces are found to a few mm
  EXPECT_NE(hit->body, shooter);
}

// The start is the centre of the near wall, whose far side at x = 5.25 is still ahead. Leaving a
// body does not count as a hit, so the wall on layer 3 comes first.
TEST_F(RayTest, ARayFromInsideAWallHitsTheNextOne) {
  auto hit = world.Raycast({5, 1, 0}, east, kNoLimit, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->user, 12u);
}

// No step runs between the changes and the casts, so queries must see a change at once. The first
// hit goes from 12 with the near wall off, to 13 once the middle one is removed, and back to 11
// when the near wall is switched on again.
TEST_F(RayTest, DisabledAndRemovedBodiesAreNotHit) {
  world.SetEnabled(near, false);
  EXPECT_EQ(world.Raycast(eye, east, kNoLimit, kAllLayers)->user, 12u);
  world.Remove(mid);
  EXPECT_EQ(world.Raycast(eye, east, kNoLimit, kAllLayers)->user, 13u);
  world.SetEnabled(near, true);
  EXPECT_EQ(world.Raycast(eye, east, kNoLimit, kAllLayers)->user, 11u);
}

// As above, no step is taken after the move. The face is now at 3 - 0.25 = 2.75, and a cast still
// using the old place would report 4.75.
TEST_F(RayTest, MovedBodyIsHitWhereItNowIs) {
  world.SetTransform(near, {3, 2, 0}, kNoTurn);
  auto hit = world.Raycast(eye, east, kNoLimit, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 2.75f, 1e-3f);
}

// A zero vector cannot be normalized, so the cast has to answer with no hit and not let NaN into
// the distances.
TEST_F(RayTest, ADegenerateDirectionHitsNothing) {
  EXPECT_FALSE(world.Raycast(eye, glm::vec3(0), kNoLimit, kAllLayers));
}

// One shape, where it stands and a ray at it. `dir` may have any length other than zero, while
// `distance` is in world units and `normal` is a unit vector in world space, after the shape's
// turn.
struct ShapeCase {
  const char* name;
  Shape shape;
  glm::vec3 pos;
  glm::quat rot;
  glm::vec3 origin, dir;
  float distance;
  glm::vec3 normal;
};
void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class RayShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// The test builds its own world without the floor, so the shape under test is the one thing a ray
// can hit, even for rays that point down.
TEST_P(RayShapeTest, HitsTheSurfaceExactly) {
  const ShapeCase& c = GetParam();
  PhysicsWorld world;
  world.AddStatic(c.shape, c.pos, c.rot, 0, 1);
  auto hit = world.Raycast(c.origin, c.dir, kNoLimit, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
  EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
  EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
  EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-4f);
}

const float kRoot2 = std::sqrt(2.f);
// The yaw turns a box so that a vertical edge faces along x. The roll lays a capsule, which stands
// along y, down along x.
const glm::quat kYaw45 = glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0));
const glm::quat kRoll90 = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));

// A capsule's height includes its caps: height 3 puts the tip at 1.5, so a ray from 5 travels 3.5,
// standing or lying. The side ray at y = 0.9 is just below the end of the straight part at 1. The
// turned box has its edge at x = 5 - kRoot2 where z = 0, and its face recedes one for one, so at z
// = 0.5 the hit is at 5.5 - kRoot2, about 4.09. The ray with direction length 2 must still report
// 9.5.
INSTANTIATE_TEST_SUITE_P(Shapes, RayShapeTest,
                         ::testing::Values(ShapeCase{"sphere",
                                                     Shape::MakeSphere(1),
                                                     {5, 0, 0},
                                                     kNoTurn,
                                                     {0, 0, 0},
                                                     {1, 0, 0},
                                                     4,
                                                     {-1, 0, 0}},
                                           ShapeCase{"sphere_from_above",
                                                     Shape::MakeSphere(0.5f),
                                                     {0, 0, 0},
                                                     kNoTurn,
                                                     {0, 10, 0},
                                                     {0, -2, 0},
                                                     9.5f,
                                                     {0, 1, 0}},
                                           ShapeCase{"capsule_side",
                                                     Shape::MakeCapsule(0.5f, 3),
                                                     {5, 0, 0},
                                                     kNoTurn,
                                                     {0, 0.9f, 0},
                                                     {1, 0, 0},
                                                     4.5f,
                                                     {-1, 0, 0}},
                                           ShapeCase{"capsule_top_cap",
                                                     Shape::MakeCapsule(0.5f, 3),
                                                     {0, 0, 0},
                                                     kNoTurn,
                                                     {0, 5, 0},
                                                     {0, -1, 0},
                                                     3.5f,
                                                     {0, 1, 0}},
                                           ShapeCase{"capsule_lying",
                                                     Shape::MakeCapsule(0.5f, 3),
                                                     {0, 0, 0},
                                                     kRoll90,
                                                     {5, 0, 0},
                                                     {-1, 0, 0},
                                                     3.5f,
                                                     {1, 0, 0}},
                                           ShapeCase{"box_turned_45",
                                                     Shape::MakeBox({1, 1, 1}),
                                                     {5, 0, 0},
                                                     kYaw45,
                                                     {0, 0, 0.5f},
                                                     {1, 0, 0},
                                                     5.5f - kRoot2,
                                                     {-kRoot2 / 2, 0, kRoot2 / 2}},
                                           ShapeCase{"box_face_of_turned",
                                                     Shape::MakeBox({1, 1, 1}),
                                                     {0, 0, 0},
                                                     kYaw45,
                                                     {5, 0, 5},
                                                     {-1, 0, -1},
                                                     5 * kRoot2 - 1,
                                                     {kRoot2 / 2, 0, kRoot2 / 2}},
                                           ShapeCase{"box_underside",
                                                     Shape::MakeBox({2, 0.5f, 2}),
                                                     {0, 3, 0},
                                                     kNoTurn,
                                                     {0, 0, 0},
                                                     {0, 1, 0},
                                                     2.5f,
                                                     {0, -1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The character at x = 3 covers 2.6 to 3.4 and blocks just when the last argument asks for it, and
// the trigger at x = 2 does not block. The target at 4.5 stops short of the wall's face at 4.75,
// while the one at 6 lies behind it until layer 0 is masked out.
TEST_F(RayTest, LineOfSightIsCutByWallsButNotByCharacters) {
  world.AddCharacter(0.4f, 1.8f, {3, 0, 0}, 0, 23);
  EXPECT_TRUE(world.LineOfSight(eye, {4.5f, 1, 0}, kAllLayers));
  EXPECT_FALSE(world.LineOfSight(eye, {4.5f, 1, 0}, kAllLayers, true));
  EXPECT_FALSE(world.LineOfSight(eye, {6, 1, 0}, kAllLayers));
  EXPECT_TRUE(world.LineOfSight(eye, {6, 1, 0}, ~1u));
}

// This uses the plain fixture, so no walls get into the results. From the centre, the characters'
// surfaces are 1.6, 3.6 and 1.6 away: radius 2.5 reaches the first and third, and radius 4 reaches
// all three and the floor 1 below. The trigger sits at the very centre, yet it is listed just when
// triggers are asked for.
TEST_F(PhysicsTest, OverlapSphereFindsWhatTouchesItOnTheLayers) {
  world.AddCharacter(0.4f, 1.8f, {2, 0, 0}, 5, 31);
  world.AddCharacter(0.4f, 1.8f, {4, 0, 0}, 5, 32);
  world.AddCharacter(0.4f, 1.8f, {0, 0, 2}, 6, 33);
  world.AddTrigger(Shape::MakeSphere(0.5f), {0, 1, 0}, kNoTurn, 5, 34);
  // Sorting a copy keeps the expectations independent of the order in which the overlap lists its
  // finds.
  auto sorted = [](std::vector<uint64_t> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(sorted(world.OverlapSphere({0, 1, 0}, 2.5f, 1u << 5)), (std::vector<uint64_t>{31}));
  EXPECT_EQ(sorted(world.OverlapSphere({0, 1, 0}, 2.5f, (1u << 5) | (1u << 6))),
            (std::vector<uint64_t>{31, 33}));
  EXPECT_EQ(sorted(world.OverlapSphere({0, 1, 0}, 2.5f, 1u << 5, true)),
            (std::vector<uint64_t>{31, 34}));
  EXPECT_EQ(sorted(world.OverlapSphere({0, 1, 0}, 4, kAllLayers)),
            (std::vector<uint64_t>{31, 32, 33, kFloorUser}));
}

}  // namespace
}  // namespace eng::phys::testing
