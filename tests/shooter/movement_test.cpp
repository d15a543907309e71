/*
 * Drives the player rig's walker and input inside a small simulated level and checks where the
 * body ends up. The fixture loads a floor, a wall and the rig, then lets half a second pass so
 * that each test begins on the ground. The tests write the walker's or the input's fields or move
 * the transform, step frames, and read the position and the walker's flags back.
 */
#include "shooter_world.h"

namespace {

using sftest::json;

class MovementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    level.Load({sftest::Floor(), sftest::Wall("Wall", {0, 1, 6}, {10, 2, 1}),
                sftest::Use("ShooterPlayerRig", "Player", {0, 0, 0})});
    player = level.Object("/Player");
    walker = player->GetComponent<shooter::ShooterWalker>();
    input = player->GetComponent<shooter::ShooterInput>();
    level.Seconds(0.5);  // settle on the floor
  }
  sftest::ShooterWorld level;
  eng::GameObject* player = nullptr;
  shooter::ShooterWalker* walker = nullptr;
  shooter::ShooterInput* input = nullptr;
};

TEST_F(MovementTest, WalksForwardUntilTheWallStopsHim) {
  EXPECT_NEAR(player->transform().position().y, 0, 0.05);
  EXPECT_TRUE(walker->grounded);
  walker->moving = true;
  walker->inputY = 1;
  level.Seconds(0.5);
  float early = player->transform().position().z;
  // Starting from z = 0, more than 1 unit in half a second means an average above 2 units a
  // second.
  EXPECT_GT(early, 1.0f);  // about walking speed
  level.Seconds(3);
  float z = player->transform().position().z;
  // The wall's near face is at z = 5.5 and the capsule's radius is 0.4.
  EXPECT_GT(z, 4.8f);
  EXPECT_LT(z, 5.5f - 0.35f);
  EXPECT_NEAR(player->transform().position().x, 0, 0.05);
}

TEST_F(MovementTest, SprintIsFasterThanWalking) {
  walker->moving = true;
  walker->inputY = 1;
  walker->inputX = 0;
  // A yaw of 180 degrees turns forward into -z, which is why the distance below is negated.
  player->transform().SetEulerAngles({0, 180, 0});  // away from the wall
  level.Seconds(1);
  float walked = -player->transform().position().z;
  walker->sprintActive = true;
  // The player has already walked for a second, so the sprint is measured from here. Both legs
  // last one second, so their distances compare directly as speeds.
  float from = player->transform().position().z;
  level.Seconds(1);
  float sprinted = from - player->transform().position().z;
  EXPECT_GT(sprinted, walked * 1.3f);
}

TEST_F(MovementTest, JumpsAndLandsAgain) {
  input->jumpPress = true;
  level.Frames(2);
  input->jumpPress = false;
  EXPECT_TRUE(walker->jumping);
  float top = 0;
  // 120 frames are two seconds, enough to rise and land. The height is sampled after each frame
  // because the peak falls somewhere in between.
  for (int i = 0; i < 120; ++i) {
    level.Frames(1);
    top = std::max(top, player->transform().position().y);
  }
  EXPECT_GT(top, 0.6f);
  EXPECT_NEAR(player->transform().position().y, 0, 0.05);
  EXPECT_FALSE(walker->jumping);
  EXPECT_TRUE(walker->grounded);
}

TEST_F(MovementTest, HoldingJumpDoesNotJumpAgain) {
  input->jumpPress = true;
  level.Seconds(2.5);
  EXPECT_NEAR(player->transform().position().y, 0, 0.05);
  EXPECT_FALSE(walker->jumping);
}

TEST_F(MovementTest, FallsUnderGravityAndLands) {
  // The floor reaches from -30 to 30, so z = -20 is still above it and well away from the wall.
  player->transform().SetPosition({0, 5, -20});
  level.Frames(5);
  EXPECT_FALSE(walker->grounded);
  level.Seconds(0.3);
  // Read in mid-air, because landing sets the distance back to 0.
  EXPECT_GT(walker->fallDistance, 0.3f);
  level.Seconds(1.5);
  EXPECT_TRUE(walker->grounded);
  EXPECT_EQ(walker->fallDistance, 0);
  EXPECT_NEAR(player->transform().position().y, 0, 0.05);
}

}  // namespace
