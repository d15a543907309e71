// The camera follower on a real mission: still while the game is paused,
// and the weapon view's dip after a landing.
#include "game/input/camera_kick.h"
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
