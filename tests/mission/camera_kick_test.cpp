// The camera follower on a real mission: still while the game is paused,
// the head bob while walking, and the weapon view's dip after a landing.
#include "game/input/camera_kick.h"

#include <algorithm>
#include <cmath>

#include "mission_world.h"
#include "platform/shooter.h"
#include "runtime/core/world.h"

namespace {

using missiontest::MissionWorld;

class CameraFollow : public MissionWorld {
 protected:
  void SetUp() override {
    MissionWorld::SetUp();
    Play("GamePlay1");
    Frames(60);
    kick = Get<game::CameraKick>("/Player/CameraRig/MainCamera");
    sights = Get<shooter::ShooterSights>("/Player");
    ASSERT_TRUE(kick && sights);
  }
  game::CameraKick* kick = nullptr;
  shooter::ShooterSights* sights = nullptr;
};

TEST_F(CameraFollow, NothingMovesWhileTimeStands) {
  world().SetTimeScale(0);
  eng::GameObject* rig = Find("/Player/CameraRig");
  const eng::Vec3 rigBefore = rig->transform().localPosition();
  const eng::Quat turnBefore = kick->transform().localRotation();
  const eng::Vec3 followed = kick->tempLerpPos;
  Find("/Player")->transform().SetPosition(followed + eng::Vec3(3, 0, 0));
  Frames(10);
  EXPECT_EQ(kick->tempLerpPos, followed);
  EXPECT_EQ(rig->transform().localPosition(), rigBefore);
  EXPECT_EQ(kick->transform().localRotation(), turnBefore);
}

TEST_F(CameraFollow, TheCameraFollowsThePlayersHeadWithALag) {
  eng::GameObject* player = Find("/Player");
  auto* walker = player->GetComponent<shooter::ShooterWalker>();
  const eng::Vec3 head = player->transform().position() + eng::Vec3(0, walker->dampOriginY, 0);
  EXPECT_NEAR(glm::distance(kick->transform().position(), head), 0, 0.05);
}

// Signed degrees, -180..180, of an Euler angle read back in 0..360.
float Signed(float degrees) {
  return std::remainder(degrees, 360.f);
}

// The bob sways the view by about its own angle while the player walks, and
// the view is level again a moment after he stops: the camera must not sum
// the bob up frame after frame into a tilt that outlasts the walk.
TEST_F(CameraFollow, TheHeadBobSwaysByItsOwnAngleAndSettlesAfterTheWalk) {
  auto* walker = Get<shooter::ShooterWalker>("/Player");
  ASSERT_TRUE(walker);
  const float bob = walker->bobAmount;
  walker->moving = true;
  walker->inputY = 1;
  Frames(60);  // up to speed
  float pitch = 0, roll = 0;
  for (int i = 0; i < 120; ++i) {
    Frames(1);
    const eng::Vec3 e = kick->transform().localEulerAngles();
    pitch = std::max(pitch, std::abs(Signed(e.x)));
    roll = std::max(roll, std::abs(Signed(e.z)));
  }
  EXPECT_GT(pitch + roll, 0.1f) << "no bob at all";
  EXPECT_LE(pitch, bob) << "walking pitches the view further than the bob";
  EXPECT_LE(roll, bob) << "walking rolls the view further than the bob";
  walker->moving = false;
  walker->inputY = 0;
  Frames(45);  // three quarters of a second
  const eng::Vec3 e = kick->transform().localEulerAngles();
  EXPECT_NEAR(Signed(e.x), 0, 0.1);
  EXPECT_NEAR(Signed(e.z), 0, 0.1);
}

TEST_F(CameraFollow, ALandingDipsTheWeaponViewAndBringsItBack) {
  auto* walker = Get<shooter::ShooterWalker>("/Player");
  auto* input = Get<shooter::ShooterInput>("/Player");
  input->jumpPress = true;
  for (int i = 0; i < 20 && !walker->jumping; ++i) Frames(1);
  input->jumpPress = false;
  ASSERT_TRUE(walker->jumping);
  // In the air for longer than the dip lasts: the dip is over.
  Frames(30);
  EXPECT_FALSE(kick->landState);
  EXPECT_FLOAT_EQ(kick->landValue, 0);
  for (int i = 0; i < 60 && walker->jumping; ++i) Frames(1);
  ASSERT_FALSE(walker->jumping);
  Frames(1);
  EXPECT_TRUE(kick->landState);
  // The value sinks for the first half of landTime...
  Frames(6);
  EXPECT_LT(kick->landValue, 0);
  EXPECT_NEAR(sights->jumpOffset, kick->landValue / 96, 1e-6);
  const float low = kick->landValue;
  // ...rises in the second half, and is gone after landTime.
  Frames(8);
  EXPECT_GT(kick->landValue, low);
  Frames(10);
  EXPECT_FLOAT_EQ(kick->landValue, 0);
  EXPECT_FLOAT_EQ(sights->jumpOffset, 0);
}

}  // namespace
