// The walking character: standing, walls, steps, jumps, edges and platforms.
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "param_names.h"
#include "physics_test_world.h"

namespace eng::phys::testing {
namespace {

// Drives a character capsule through small hand-built scenes at a fixed time step and compares its
// foot position, ground contact and landing reports with simple mechanics. A test places blocks,
// spawns a character, sets a move that stays in force until it is replaced, and steps the world.
// The fixture's floor has its top at y = 0 and ends at x = 10. Platform tests also move a
// kinematic body before each step, which is how a lift carries its rider.
constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;
constexpr float kGroundTolerance = 0.02f;

class CharacterTest : public PhysicsTest {
 protected:
  // The position given is that of the foot, so y = 0 stands on the floor. The user number
  // identifies the character, and two characters in one test get different ones.
  CharacterId Spawn(glm::vec3 foot, uint64_t user = 1) {
    return world.AddCharacter(kRadius, kHeight, foot, 0, user);
  }
};

TEST_F(CharacterTest, DropsOntoTheFloorLandsOnceAndStaysThere) {
  CharacterId c = Spawn({0, 0.5f, 0});
  int landings = 0;
  float landingSpeed = 0;
  // Ten seconds, far longer than the fall, so that a bounce or a repeated landing report would
  // show in the count.
  for (int i = 0; i < 500; ++i) {
    world.Step(kDt);
    auto s = world.GetCharacterState(c);
    // Read after every single step, because the flag tells of a landing in the step just made.
    if (s->justLanded) {
      ++landings;
      landingSpeed = s->lastLandingSpeed;
    }
  }
  EXPECT_EQ(landings, 1);
  EXPECT_GT(landingSpeed, 2.5f);  // about sqrt(2 g 0.5) = 3.1
  EXPECT_LT(landingSpeed, 3.8f);
  EXPECT_TRUE(world.OnGround(c));
  EXPECT_NEAR(world.CharacterPosition(c).y, 0, kGroundTolerance);
  EXPECT_EQ(world.GetCharacterState(c)->groundUser, kFloorUser);
  // Gravity must not build up speed while the floor holds the character, or walking off an edge
  // would start with a sudden drop.
  EXPECT_FLOAT_EQ(world.GetCharacterState(c)->verticalVelocity, 0);
}

TEST_F(CharacterTest, WalkingKeepsItOnTheFloor) {
  CharacterId c = Spawn({-8, 0, 0});
  world.SetCharacterMove(c, {6, 0, 0.5f});
  // 120 steps of 0.02 s at 6 m/s cover 14.4 m, from x = -8 to 6.4, which is still on the floor.
  for (int i = 0; i < 120; ++i) {
    world.Step(kDt);
    ASSERT_TRUE(world.OnGround(c)) << "step " << i;
    ASSERT_NEAR(world.CharacterPosition(c).y, 0, kGroundTolerance) << "step " << i;
  }
  EXPECT_NEAR(world.CharacterPosition(c).x, -8 + 6 * 120 * kDt, 0.05f);
}

TEST_F(CharacterTest, StopsAtAWallAndSlidesAlongIt) {
  // Wall face at x = 3.
  Block({3.5f, 1.5f, 0}, {0.5f, 1.5f, 8}, 7);
  CharacterId c = Spawn({0, 0, 0});
  world.SetCharacterMove(c, {5, 0, 2});
  Steps(100);  // the wall ends at z = 8
  glm::vec3 p = world.CharacterPosition(c);
  // The position is the capsule's axis, so touching the face at 3 leaves it at 3 - 0.4 = 2.6.
  EXPECT_NEAR(p.x, 3 - kRadius, 0.02f);
  EXPECT_GT(p.z, 3);  // the sideways part of the move carried on
  EXPECT_TRUE(world.OnGround(c));

  // Pushing straight into it keeps it there.
  world.SetCharacterMove(c, {8, 0, 0});
  Steps(100);
  EXPECT_NEAR(world.CharacterPosition(c).x, 3 - kRadius, 0.02f);
}

TEST_F(CharacterTest, StopsInACorner) {
  Block({3.5f, 1.5f, 0}, {0.5f, 1.5f, 8}, 7);
  Block({0, 1.5f, 3.5f}, {8, 1.5f, 0.5f}, 8);
  CharacterId c = Spawn({0, 0, 0});
  world.SetCharacterMove(c, {5, 0, 5});
  // The corner is reached in about 26 steps; the rest keep pushing, to show that the two walls do
  // not squeeze the character through either one.
  Steps(200);
  glm::vec3 p = world.CharacterPosition(c);
  EXPECT_NEAR(p.x, 3 - kRadius, 0.02f);
  EXPECT_NEAR(p.z, 3 - kRadius, 0.02f);
}

struct StepCase {
  float height;
  bool climbs;
};
// The test's name is made from this text, with each space turned into an underscore, so it has to
// differ between cases.
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << "step" << std::lround(c.height * 100) << "cm" << (c.climbs ? " climbed" : " stops");
}

// Adds the parameter to the character fixture, so the step tests keep the same world and Spawn.
class StepTest : public CharacterTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsLowStepsOnly) {
  float h = GetParam().height;
  Block({3, h / 2, 0}, {1, h / 2, 4}, 9);  // top at y = h, front face at x = 2
  CharacterId c = Spawn({0, 0, 0});
  world.SetCharacterMove(c, {3, 0, 0});
  Steps(60);  // 3.6 m: enough to be on top of it when it is climbable
  glm::vec3 p = world.CharacterPosition(c);
  if (GetParam().climbs) {
    EXPECT_NEAR(p.y, h, kGroundTolerance);
    EXPECT_GT(p.x, 2.5f);
  } else {
    EXPECT_NEAR(p.y, 0, kGroundTolerance);
    EXPECT_NEAR(p.x, 2 - kRadius, 0.02f);
  }
  EXPECT_TRUE(world.OnGround(c));
}

// The cases place the climbing limit somewhere between 0.3 and 0.5 without fixing it exactly.
INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.3f, true},
                                           StepCase{0.5f, false}, StepCase{1.0f, false}),
                         sftest::PrintedName());

TEST_F(CharacterTest, WalksDownStairsWithoutLeavingTheGround) {
  for (int i = 0; i < 4; ++i) {
    float top = 1.0f - 0.25f * i;  // 1.0, 0.75, 0.5, 0.25 going +x
    // Each tread is 1 m deep and centred on x = i, so the last one ends at 3.5. The walk covers 4
    // m and finishes on the floor beyond it.
    Block({1.0f * i, top / 2, 0}, {0.5f, top / 2, 2}, 20 + i);
  }
  CharacterId c = Spawn({0, 1.0f, 0});
  Steps(10);
  ASSERT_TRUE(world.OnGround(c));
  world.SetCharacterMove(c, {2, 0, 0});
  int airborne = 0;
  for (int i = 0; i < 100; ++i) {
    world.Step(kDt);
    // Each drop is 0.25, and the character must be kept on the ground across it rather than fall
    // for a few steps.
    if (!world.OnGround(c)) ++airborne;
  }
  EXPECT_EQ(airborne, 0);
  EXPECT_NEAR(world.CharacterPosition(c).y, 0, kGroundTolerance);
}

TEST_F(CharacterTest, JumpRisesAndLandsBack) {
  CharacterId c = Spawn({0, 0, 0});
  // A few steps let the character settle, so that the jump starts from the ground.
  Steps(5);
  ASSERT_TRUE(world.OnGround(c));
  world.Jump(c, 5);
  float top = 0;
  int landedAt = -1;
  for (int i = 0; i < 200 && landedAt < 0; ++i) {
    world.Step(kDt);
    top = std::max(top, world.CharacterPosition(c).y);
    if (world.GetCharacterState(c)->justLanded) landedAt = i;
  }
  // The height is v * v / 2g = 25 / 19.62 = 1.27 m. The time in the air is 2v / g = 1.02 s, about
  // 51 steps, and the landing speed equals the take-off speed.
  EXPECT_NEAR(top, 25 / (2 * 9.81f), 0.1f);
  ASSERT_GT(landedAt, 0);
  EXPECT_NEAR(landedAt * kDt, 2 * 5 / 9.81f, 0.1f);
  EXPECT_NEAR(world.GetCharacterState(c)->lastLandingSpeed, 5, 0.3f);
  EXPECT_TRUE(world.OnGround(c));
  EXPECT_NEAR(world.CharacterPosition(c).y, 0, kGroundTolerance);
}

TEST_F(CharacterTest, JumpUnderALowCeilingStopsRising) {
  Block({0, 2.5f, 0}, {3, 0.25f, 3}, 30);  // underside at 2.25
  CharacterId c = Spawn({0, 0, 0});
  Steps(5);
  // Without the ceiling this jump would rise 36 / 19.62 = 1.83 m and take the head to 3.63, so the
  // block at 2.25 really is hit.
  world.Jump(c, 6);
  float top = 0;
  for (int i = 0; i < 100; ++i) {
    world.Step(kDt);
    top = std::max(top, world.CharacterPosition(c).y + kHeight);
  }
  EXPECT_LE(top, 2.25f + 0.01f);
  EXPECT_TRUE(world.OnGround(c));
}

TEST_F(CharacterTest, FallsOffAnEdge) {
  CharacterId c = Spawn({8, 0, 0});
  world.SetCharacterMove(c, {4, 0, 0});
  // In 1.2 s the move covers 4.8 m. Even if the edge held the character until x = 10.4, after 0.6
  // s, the other 0.6 s of falling gives 5.9 m/s and 1.8 m, enough for the limits below.
  Steps(60);
  glm::vec3 p = world.CharacterPosition(c);
  EXPECT_FALSE(world.OnGround(c));
  EXPECT_LT(p.y, -1);
  EXPECT_LT(world.GetCharacterState(c)->verticalVelocity, -5);
  EXPECT_GT(p.x, 10 + kRadius);
}

TEST_F(CharacterTest, ControlCharacterReportsTheLandingAndRefusesBadValuesWhole) {
  CharacterId c = Spawn({0, 0.5f, 0});
  bool landed = false;
  for (int i = 0; i < 100 && !landed; ++i) {
    world.Step(kDt);
    // Sets the move and the gravity and returns the landing report in one call, which must agree
    // with the character's state.
    auto landing = world.ControlCharacter(c, {1, 0, 0}, 20);
    ASSERT_TRUE(landing);
    landed = landing->justLanded;
    if (landed) EXPECT_EQ(landing->lastLandingSpeed, world.GetCharacterState(c)->lastLandingSpeed);
  }
  EXPECT_TRUE(landed);
  EXPECT_EQ(*world.GetVelocity(c), glm::vec3(1, 0, 0));
  // A bad value changes nothing: with a bad gravity the move stays as it was.
  const float nan = std::nanf("");
  // The move here is valid and only the gravity is bad. If the move were stored before the gravity
  // was checked, the velocity below would read 2.
  EXPECT_THROW(world.ControlCharacter(c, {2, 0, 0}, nan), std::invalid_argument);
  EXPECT_THROW(world.ControlCharacter(c, {nan, 0, 0}, 20), std::invalid_argument);
  EXPECT_EQ(*world.GetVelocity(c), glm::vec3(1, 0, 0));
  // An unknown character gives an empty result, not an exception.
  EXPECT_FALSE(world.ControlCharacter(c + 1000, {1, 0, 0}, 20));
}

TEST_F(CharacterTest, FastFallDoesNotPassThroughAThinFloor) {
  world.AddStatic(Shape::MakeBox({2, 0.05f, 2}), {0, 20, 0}, kNoTurn, 0, 40);
  CharacterId c = Spawn({0, 200, 0});
  // Falling 180 m at 60 m/s² ends near 147 m/s, almost 3 m in one step, while the slab is 0.1
  // thick. A check of end positions alone would miss it.
  world.SetCharacterGravity(c, 60);
  Steps(300);
  EXPECT_NEAR(world.CharacterPosition(c).y, 20.05f, kGroundTolerance);
  EXPECT_GT(world.GetCharacterState(c)->lastLandingSpeed, 100);
}

TEST_F(CharacterTest, OwnGravityChangesTheJump) {
  CharacterId c = Spawn({0, 0, 0});
  world.SetCharacterGravity(c, 20);
  Steps(5);
  world.Jump(c, 5);
  float top = 0;
  for (int i = 0; i < 100; ++i) {
    world.Step(kDt);
    top = std::max(top, world.CharacterPosition(c).y);
  }
  // 25 / (2 * 20) = 0.625 m, about half of what the default gravity gives in the jump test above.
  EXPECT_NEAR(top, 25 / 40.f, 0.06f);
}

TEST_F(CharacterTest, SprintingIntoAThinWallDoesNotPassThrough) {
  Block({3, 1.5f, 0}, {0.05f, 1.5f, 4}, 7);
  CharacterId c = Spawn({0, 0, 0});
  world.SetCharacterMove(c, {60, 0, 0});  // 1.2 m a step, far more than the wall is thick
  Steps(20);
  EXPECT_NEAR(world.CharacterPosition(c).x, 2.95f - kRadius, 0.02f);
}

TEST_F(CharacterTest, StopsAtATurnedWall) {
  // A wall turned 45 degrees about the vertical, its face through (3, 0, 0)
  // facing (-1, 0, -1).
  glm::quat yaw = glm::angleAxis(glm::radians(-45.f), glm::vec3(0, 1, 0));
  glm::vec3 inward = glm::normalize(glm::vec3(1, 0, 1));
  // The box is placed by its centre, so it moves half its thickness inward from the point on the
  // face.
  world.AddStatic(Shape::MakeBox({0.5f, 1.5f, 6}), glm::vec3(3, 1.5f, 0) + inward * 0.5f, yaw, 0,
                  7);
  CharacterId c = Spawn({0, 0, 0});
  world.SetCharacterMove(c, {4, 0, 0});
  Steps(100);
  glm::vec3 p = world.CharacterPosition(c);
  // The distance from the capsule's axis to the face, measured along the face's normal with height
  // left out; it equals the radius when they touch.
  float gap = glm::dot(glm::vec3(3, 0, 0) - glm::vec3(p.x, 0, p.z), inward);
  EXPECT_NEAR(gap, kRadius, 0.02f);
  EXPECT_LT(p.z, -1);  // slid along the face, away from the wall's direction
}

TEST_F(CharacterTest, WalksUpAGentleRampAndNotASteepOne) {
  struct Ramp {
    float degrees;
    bool climbs;
  };
  for (Ramp ramp : {Ramp{20, true}, Ramp{65, false}}) {
    // Each ramp gets a world of its own, so the first slab is not in the way of the second.
    PhysicsWorld w;
    w.AddStatic(Shape::MakeBox({20, 0.5f, 20}), {0, -0.5f, 0}, kNoTurn, 0, 1);
    // A slab tilted about z, rising towards +x from x = 2.
    float a = glm::radians(ramp.degrees);
    glm::quat tilt = glm::angleAxis(a, glm::vec3(0, 0, 1));
    glm::vec3 half(4, 0.25f, 3);
    // The slab's own axes after the tilt: up is the normal of its top and along runs up the slope.
    glm::vec3 up(-std::sin(a), std::cos(a), 0), along(std::cos(a), std::sin(a), 0);
    // Going half the length up the slope and half the thickness down from the top puts the lower
    // edge of the upper surface at (2, 0, 0), level with the floor.
    w.AddStatic(Shape::MakeBox(half), glm::vec3(2, 0, 0) + along * half.x - up * half.y, tilt, 0,
                2);
    CharacterId c = w.AddCharacter(kRadius, kHeight, {0, 0, 0}, 0, 3);
    w.SetCharacterMove(c, {3, 0, 0});
    for (int i = 0; i < 100; ++i) w.Step(kDt);
    glm::vec3 p = w.CharacterPosition(c);
    if (ramp.climbs) {
      EXPECT_GT(p.x, 5.5f) << ramp.degrees;
      // The expected height is that of the slope under the foot. The round bottom touches the
      // slope a little to one side and so rides slightly higher, about 0.03 at 20 degrees, which
      // the tolerance covers.
      EXPECT_NEAR(p.y, (p.x - 2) * std::tan(a), 0.15f) << ramp.degrees;
    } else {
      EXPECT_LT(p.x, 2.5f) << ramp.degrees;
      EXPECT_LT(p.y, 0.5f) << ramp.degrees;
    }
  }
}

TEST_F(CharacterTest, SlidesRoundARoundPillar) {
  // The pillar stands 0.3 off the path, so contact turns the character towards -z. With radii of
  // 0.5 and 0.4 it has to reach z = 0.3 - 0.9 = -0.6 to get by, and nothing steers it back
  // afterwards.
  world.AddStatic(Shape::MakeCapsule(0.5f, 4), {3, 2, 0.3f}, kNoTurn, 0, 7);
  CharacterId c = Spawn({0, 0, 0});
  world.SetCharacterMove(c, {3, 0, 0});
  Steps(100);
  glm::vec3 p = world.CharacterPosition(c);
  EXPECT_GT(p.x, 4);  // got past it
  EXPECT_LT(p.z, -0.3f);
  EXPECT_NEAR(p.y, 0, kGroundTolerance);
}

TEST_F(CharacterTest, CharactersBlockEachOther) {
  CharacterId a = Spawn({0, 0, 0}, 1);
  CharacterId b = Spawn({3, 0, 0}, 2);
  world.SetCharacterMove(a, {4, 0, 0});
  Steps(100);
  EXPECT_NEAR(world.CharacterPosition(a).x, 3 - 2 * kRadius, 0.03f);
  // The one standing still must not be pushed: blocking works without moving the other.
  EXPECT_NEAR(world.CharacterPosition(b).x, 3, 1e-4f);
}

TEST_F(CharacterTest, TeleportIntoAWallIsPushedOut) {
  Block({3.5f, 1.5f, 0}, {0.5f, 1.5f, 8}, 7);
  CharacterId c = Spawn({0, 0, 0});
  world.TeleportCharacter(c, {3.1f, 0, 0});  // capsule overlaps the wall by 0.5
  Steps(5);
  glm::vec3 p = world.CharacterPosition(c);
  // Either side of the wall will do, at 2.6 or 4.4; only staying inside fails.
  EXPECT_TRUE(p.x <= 3 - kRadius + 0.02f || p.x >= 4 + kRadius - 0.02f) << p.x;
}

// A lift: a kinematic slab moved by the game each step.
class PlatformTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    lift = world.AddKinematic(Shape::MakeBox({1.5f, 0.1f, 1.5f}), liftPos, kNoTurn, 0, 50);
    // The slab is 0.2 thick, so its top is 0.1 above its centre and the rider starts standing on
    // it.
    rider = Spawn(liftPos + glm::vec3(0, 0.1f, 0));
    Steps(5);
  }
  // Sets the new place before each step, so that the step sees the slab move and can carry the
  // rider. liftPos keeps the sum over all calls, and the tests compare the rider with it.
  void MoveLift(glm::vec3 velocity, int steps) {
    for (int i = 0; i < steps; ++i) {
      liftPos += velocity * kDt;
      world.SetTransform(lift, liftPos, kNoTurn);
      world.Step(kDt);
    }
  }
  glm::vec3 liftPos{0, 1, 0};
  BodyId lift = 0;
  CharacterId rider = 0;
};

TEST_F(PlatformTest, CarriesTheCharacterUpDownAndAcross) {
  ASSERT_TRUE(world.OnGround(rider));
  ASSERT_EQ(world.GetCharacterState(rider)->groundUser, 50u);
  struct Leg {
    glm::vec3 velocity;
    int steps;
  };
  // The legs run on from each other: 4 m up, then 1 m by 0.5 m across, then 3 m down. On the way
  // down the rider must follow the slab and not float above it.
  for (Leg leg : {Leg{{0, 2, 0}, 100}, Leg{{1, 0, 0.5f}, 50}, Leg{{0, -1.5f, 0}, 100}}) {
    MoveLift(leg.velocity, leg.steps);
    glm::vec3 p = world.CharacterPosition(rider);
    EXPECT_NEAR(p.x, liftPos.x, 0.02f);
    EXPECT_NEAR(p.z, liftPos.z, 0.02f);
    EXPECT_NEAR(p.y, liftPos.y + 0.1f, kGroundTolerance);
    EXPECT_TRUE(world.OnGround(rider));
  }
}

TEST_F(PlatformTest, ASlabSlidingSidewaysPushesABystander) {
  CharacterId bystander = Spawn({5, 0, 0}, 2);
  BodyId slab = world.AddKinematic(Shape::MakeBox({0.5f, 1, 2}), {3, 1, 0}, kNoTurn, 0, 52);
  // The face starts at 3.5 and gains 0.05 a step, so it meets the bystander's near side at 4.6
  // after 22 steps and pushes for the rest.
  for (int i = 1; i <= 40; ++i) {
    world.SetTransform(slab, {3 + 0.05f * i, 1, 0}, kNoTurn);  // 2.5 m/s towards +x
    world.Step(kDt);
  }
  // The slab's face ends at x = 5.5; the bystander is kept clear of it.
  EXPECT_GE(world.CharacterPosition(bystander).x, 5.5f + kRadius - 0.02f);
}

TEST_F(PlatformTest, RemovedPlatformLetsTheCharacterFall) {
  world.Remove(lift);
  // The fall from 1.1 m takes about 24 steps, so 50 leave time to settle on the floor.
  Steps(50);
  EXPECT_NEAR(world.CharacterPosition(rider).y, 0, kGroundTolerance);
  EXPECT_EQ(world.GetCharacterState(rider)->groundUser, kFloorUser);
}

TEST_F(PlatformTest, LiftRisingFromBelowPicksUpACharacter) {
  CharacterId walker = Spawn({5, 0, 0}, 2);
  // The slab's top starts at -0.1, hidden below the floor, and comes through it on the third move.
  // It ends at 1.9 with the character on it.
  BodyId slab = world.AddKinematic(Shape::MakeBox({1, 0.1f, 1}), {5, -0.2f, 0}, kNoTurn, 0, 51);
  Steps(2);
  for (int i = 0; i < 50; ++i) {
    world.SetTransform(slab, {5, -0.2f + 0.04f * (i + 1), 0}, kNoTurn);
    world.Step(kDt);
  }
  EXPECT_NEAR(world.CharacterPosition(walker).y, -0.2f + 2.0f + 0.1f, 0.03f);
  EXPECT_TRUE(world.OnGround(walker));
}

}  // namespace
}  // namespace eng::phys::testing
