// Trigger enters and exits, debris impacts, and tearing things down mid-use.
#include "physics_test_world.h"

namespace eng::phys::testing {
namespace {

using Pairs = std::vector<std::pair<uint64_t, uint64_t>>;
constexpr uint64_t kPad = 500;
constexpr uint64_t kPlayer = 1;

// A pickup pad at x = 5 and a player walking along x.
class TriggerTest : public PhysicsTest {
 protected:
  // The pad covers x from 4 to 6, so a player of radius 0.4 touches it while its centre is between
  // about 3.6 and 6.4. The distances walked in the tests below are chosen around these two values.
  void SetUp() override {
    PhysicsTest::SetUp();
    pad = world.AddTrigger(Shape::MakeBox({1, 1, 1}), {5, 1, 0}, kNoTurn, 0, kPad);
    player = world.AddCharacter(0.4f, 1.8f, {0, 0, 0}, 0, kPlayer);
  }

  // Walks at 5 m/s for the given steps, gathering every event.
  void Walk(float vx, int steps) {
    // The move is set once and holds for all the steps. At kDt = 0.02 a speed of 5 covers 0.1 per
    // step, and a negative vx walks back.
    world.SetCharacterMove(player, {vx, 0, 0});
    for (int i = 0; i < steps; ++i) {
      world.Step(kDt);
      // Events are collected after each step and appended, so an event handed out twice would show
      // up as an extra entry in the comparisons.
      for (auto& e : world.TakeTriggerEnters()) enters.push_back(e);
      for (auto& e : world.TakeTriggerExits()) exits.push_back(e);
    }
  }

  BodyId pad = 0;
  CharacterId player = 0;
  // Each pair holds the trigger's user first and then the user of whatever entered or left. Both
  // lists build up over all the walks of a test.
  Pairs enters, exits;
};

TEST_F(TriggerTest, WalkingThroughReportsOneEnterAndOneExit) {
  Walk(5, 30);  // to x = 3: not there yet
  EXPECT_TRUE(enters.empty());
  Walk(5, 40);  // to x = 7: through and out
  EXPECT_EQ(enters, (Pairs{{kPad, kPlayer}}));
  EXPECT_EQ(exits, (Pairs{{kPad, kPlayer}}));
}

// The player arrives by teleport without crossing the pad's edge, and that must still count as one
// enter. The 100 steps inside must add nothing.
TEST_F(TriggerTest, StandingInsideReportsNothingMore) {
  world.TeleportCharacter(player, {5, 0, 0});
  Walk(0, 100);
  EXPECT_EQ(enters, (Pairs{{kPad, kPlayer}}));
  EXPECT_TRUE(exits.empty());
}

// 44 steps end at x = 4.4, inside the pad, and 40 steps back end at 0.4, well clear of it. The
// second approach must then count as a new enter.
TEST_F(TriggerTest, LeavingAndComingBackReportsAgain) {
  Walk(5, 44);  // into the pad
  ASSERT_EQ(enters.size(), 1u);
  Walk(-5, 40);  // back out
  EXPECT_EQ(exits.size(), 1u);
  Walk(5, 40);  // in again
  EXPECT_EQ(enters, (Pairs{{kPad, kPlayer}, {kPad, kPlayer}}));
}

// The player walks to x = 4.4 while the pad is off. Switching it on must report the player on the
// next step, although nobody moves then.
TEST_F(TriggerTest, DisabledTriggerReportsNothingAndSwitchedOnReportsWhatIsInside) {
  world.SetEnabled(pad, false);
  Walk(5, 44);
  EXPECT_TRUE(enters.empty());
  EXPECT_TRUE(exits.empty());
  world.SetEnabled(pad, true);
  Walk(0, 1);
  EXPECT_EQ(enters, (Pairs{{kPad, kPlayer}}));
}

// Switching the player off forgets that it was inside without reporting an exit. Code that pairs
// enters with exits therefore sees two enters in a row here.
TEST_F(TriggerTest, DisablingTheCharacterInsideReportsNoExitAndReenablingEntersAgain) {
  world.TeleportCharacter(player, {5, 0, 0});
  Walk(0, 2);
  world.SetEnabled(player, false);
  Walk(0, 5);
  EXPECT_TRUE(exits.empty());
  world.SetEnabled(player, true);
  Walk(0, 2);
  EXPECT_EQ(enters, (Pairs{{kPad, kPlayer}, {kPad, kPlayer}}));
}

// Both bodies are placed inside the pad while the player stays away at x = 0, so an enter could
// come just from them.
TEST_F(TriggerTest, StaticBodiesAndOtherTriggersDoNotEnter) {
  Block({5, 1, 0}, {0.3f, 0.3f, 0.3f}, 601);
  world.AddTrigger(Shape::MakeSphere(0.5f), {5, 1, 0}, kNoTurn, 0, 602);
  Walk(0, 3);
  EXPECT_TRUE(enters.empty());
}

// The crate gets 60 steps, or 1.2 s, to fall to the pad's top at y = 2. The lift starts at x = 8
// to 10, clear of the pad, and is moved to 5.5 to 7.5 only afterwards, which fixes the order of
// the two enters.
TEST_F(TriggerTest, FallingDebrisAndAMovingPlatformEnter) {
  BodyId crate =
      world.AddDynamic(Shape::MakeBox({0.2f, 0.2f, 0.2f}), 2, {5, 4, 0.5f}, kNoTurn, 0, 701);
  BodyId lift = world.AddKinematic(Shape::MakeBox({1, 0.1f, 1}), {9, 1, 0}, kNoTurn, 0, 702);
  Walk(0, 60);
  world.SetTransform(lift, {6.5f, 1, 0}, kNoTurn);
  Walk(0, 1);
  EXPECT_EQ(enters, (Pairs{{kPad, 701}, {kPad, 702}}));
  (void)crate;
}

TEST_F(TriggerTest, MovingTheTriggerOntoTheCharacterEnters) {
  world.SetTransform(pad, {0, 1, 0}, kNoTurn);
  Walk(0, 1);
  EXPECT_EQ(enters, (Pairs{{kPad, kPlayer}}));
}

TEST_F(TriggerTest, RemovingThingsInsideIsSafe) {
  BodyId crate = world.AddDynamic(Shape::MakeSphere(0.2f), 1, {5, 0.3f, 0}, kNoTurn, 0, 801);
  world.TeleportCharacter(player, {5, 0, 0});
  Walk(0, 2);
  ASSERT_EQ(enters.size(), 2u);
  EXPECT_TRUE(world.Remove(crate));
  EXPECT_TRUE(world.Remove(player));
  // With zero steps this just sets a move on the removed player, which must be ignored. The step
  // is taken separately below so that the exits can be read straight from the world.
  Walk(0, 0);
  world.Step(kDt);
  EXPECT_TRUE(world.TakeTriggerExits().empty());  // gone things do not leave
  EXPECT_TRUE(world.Remove(pad));
  world.Step(kDt);

  // Stale ids are ignored rather than touching something else.
  EXPECT_FALSE(world.Remove(pad));
  EXPECT_FALSE(world.SetTransform(crate, {0, 0, 0}, kNoTurn));
  EXPECT_FALSE(world.SetCharacterMove(player, {1, 0, 0}));
  EXPECT_FALSE(world.Jump(player, 3));
  EXPECT_FALSE(world.SetEnabled(pad, true));
  EXPECT_FALSE(world.OnGround(player));
  EXPECT_FALSE(world.GetCharacterState(player));
  EXPECT_FALSE(world.GetTransform(crate));
  EXPECT_EQ(world.BodyCount(), 1u);  // the floor
}

// The other one starts 3 ahead at the same speed, so after 10 steps it is at x = 4, inside the
// pad, when it is removed. The player ends at x = 5 and must still enter as usual.
TEST_F(TriggerTest, RemovingAnotherCharacterDuringAWalkIsSafe) {
  CharacterId other = world.AddCharacter(0.4f, 1.8f, {3, 0, 0.2f}, 0, 2);
  world.SetCharacterMove(other, {5, 0, 0});
  Walk(5, 10);
  world.Remove(other);
  Walk(5, 40);
  EXPECT_EQ(enters, (Pairs{{kPad, 2}, {kPad, kPlayer}}));
}

// The toss adds about 0.2 m to the drop, for a landing speed of about 6.5. The height tolerance of
// 0.04 lets the casing rest on its end, with its centre at 0.05, as well as flat at 0.02.
TEST_F(PhysicsTest, DebrisFallsRestsAndReportsItsFirstImpactOnce) {
  BodyId casing =
      world.AddDynamic(Shape::MakeBox({0.02f, 0.02f, 0.05f}), 0.01f, {0, 2, 0}, kNoTurn, 0, 900);
  world.SetVelocity(casing, {1, 2, 0});
  std::vector<Impact> impacts;
  for (int i = 0; i < 300; ++i) {
    world.Step(kDt);
    for (auto& hit : world.TakeImpacts()) impacts.push_back(hit);
  }
  ASSERT_GE(impacts.size(), 1u);
  EXPECT_EQ(impacts.front().user, 900u);
  EXPECT_EQ(impacts.front().other, kFloorUser);
  EXPECT_GT(impacts.front().speed, 5);  // dropped ~2.2 m after a 2 m/s toss
  EXPECT_LE(impacts.size(), 4u);        // a few bounces at most, not one per resting step
  auto t = world.GetTransform(casing);
  ASSERT_TRUE(t);
  EXPECT_NEAR(t->position.y, 0.02f, 0.04f);
  EXPECT_GT(t->position.x, 0.5f);
}

// The ball is dropped straight above the character's head at 1.8, so the first impact must name
// the character and not the floor.
TEST_F(PhysicsTest, DebrisBouncesOffACharacter) {
  world.AddCharacter(0.4f, 1.8f, {0, 0, 0}, 0, 1);
  world.AddDynamic(Shape::MakeSphere(0.05f), 0.1f, {0, 3, 0}, kNoTurn, 0, 901);
  std::vector<Impact> impacts;
  for (int i = 0; i < 60; ++i) {
    world.Step(kDt);
    for (auto& hit : world.TakeImpacts()) impacts.push_back(hit);
  }
  ASSERT_FALSE(impacts.empty());
  EXPECT_EQ(impacts.front().other, 1u);
}

// The call is a plain function pointer, so the lambdas in the table must not capture anything and
// get the world as their argument.
struct BadInput {
  const char* name;
  void (*call)(PhysicsWorld&);
};
void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.name;
}

class BadInputTest : public PhysicsTest, public ::testing::WithParamInterface<BadInput> {};

// The count is compared before and after, so a body that was added and then refused would be
// noticed. Shapes are built inside the call, so a throw from making the shape counts too.
TEST_P(BadInputTest, IsRefusedAndAddsNothing) {
  size_t before = world.BodyCount();
  EXPECT_THROW(GetParam().call(world), std::invalid_argument);
  EXPECT_EQ(world.BodyCount(), before);
}

// A layer is a bit in a 32-bit mask, so 0 to 31 are usable and both 32 and -1 are refused. The
// short character fails because two caps of radius 0.5 need a height of 1 and it has 0.8.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    ::testing::Values(
        BadInput{"layer_32",
                 [](PhysicsWorld& w) { w.AddStatic(Shape::MakeSphere(1), {}, kNoTurn, 32, 1); }},
        BadInput{"layer_negative",
                 [](PhysicsWorld& w) { w.AddTrigger(Shape::MakeSphere(1), {}, kNoTurn, -1, 1); }},
        BadInput{"flat_box",
                 [](PhysicsWorld& w) {
                   // One zero half size is enough for a refusal, even though the other two are
                   // fine.
                   w.AddStatic(Shape::MakeBox({1, 0, 1}), {}, kNoTurn, 0, 1);
                 }},
        BadInput{"zero_sphere",
                 [](PhysicsWorld& w) { w.AddKinematic(Shape::MakeSphere(0), {}, kNoTurn, 0, 1); }},
        BadInput{"zero_mass",
                 [](PhysicsWorld& w) { w.AddDynamic(Shape::MakeSphere(1), 0, {}, kNoTurn, 0, 1); }},
        BadInput{"nan_position",
                 [](PhysicsWorld& w) {
                   w.AddStatic(Shape::MakeSphere(1), {NAN, 0, 0}, kNoTurn, 0, 1);
                 }},
        BadInput{"short_character", [](PhysicsWorld& w) { w.AddCharacter(0.5f, 0.8f, {}, 0, 1); }},
        BadInput{"zero_step", [](PhysicsWorld& w) { w.Step(0); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng::phys::testing
