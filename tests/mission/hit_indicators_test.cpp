// Hit feedback in a real mission: the marker and tick when a shot strikes an
// enemy, the arc pointing at whoever hurt the player, and the shots and hits
// that make the run's accuracy.
#include "game/mission/hit_indicators.h"
#include "game/mission/run_figures.h"
#include "mission_world.h"
#include "platform/shooter.h"
#include "runtime/core/world.h"

namespace {

// Only the horizontal offset counts: the targets sit at heights from 0 to 5 and the look dips a
// little, yet none of that may change the angle. For example, {7, 1, 8} is 5 to the right of the
// eye and 5 ahead of it, which gives 45.
TEST(Bearing, ClockwiseFromAhead) {
  const eng::Vec3 eye{2, 1, 3}, forward{0, -0.2f, 1};  // a look a little down
  const std::pair<eng::Vec3, float> cases[] = {
      {{2, 5, 10}, 0}, {{9, 0, 3}, 90}, {{-5, 1, 3}, -90}, {{2, 1, -4}, 180}, {{7, 1, 8}, 45}};
  // Signs are dropped here because straight behind may come out as 180 or -180; the two checks
  // after the loop pin right as positive and left as negative.
  for (auto [target, want] : cases)
    EXPECT_NEAR(std::fabs(game::BearingDegrees(eye, forward, target)), std::fabs(want), 0.01f)
        << target.x << "," << target.z;
  EXPECT_GT(game::BearingDegrees(eye, forward, {9, 0, 3}), 0);
  EXPECT_LT(game::BearingDegrees(eye, forward, {-5, 1, 3}), 0);
}

class HitIndicatorsTest : public missiontest::MissionWorld {
 protected:
  void SetUp() override {
    MissionWorld::SetUp();
    eng::Prefs().SetInt("Gun", 1);
    eng::Prefs().SetInt("soundfx", 1);
    Play("GamePlay1");
    Frames(150);  // past the weapon's draw
    camera = &Find("/Player/CameraRig/MainCamera")->transform();
    feedback = Get<game::HitIndicators>("/HUD");
    ASSERT_NE(feedback, nullptr);
  }
  // Stands the nearest enemy `metres` in front of the camera, facing away.
  void EnemyAhead(float metres) {
    auto* enemy = eng::FindObjectOfType<shooter::ShooterEnemy>();
    ASSERT_NE(enemy, nullptr);
    eng::Vec3 at = camera->position() + camera->forward() * metres;
    // The camera's forward may tilt up or down, so the height is taken from the player to keep the
    // enemy on his level.
    at.y = Find("/Player")->transform().position().y;
    enemy->transform().SetPosition(at);
  }
  void Fire(int frames) {
    auto* input = Get<shooter::ShooterInput>("/Player");
    input->fireHold = true;
    Frames(frames);
    input->fireHold = false;
  }
  int Ticks() {
    // Counts over the whole journal, so a test compares totals rather than ticks since its last
    // step.
    int n = 0;
    for (const auto& s : world().journal().sounds) n += s.sound == "hit_tick";
    return n;
  }
  const eng::Transform* camera = nullptr;
  game::HitIndicators* feedback = nullptr;
};

TEST_F(HitIndicatorsTest, AShotIntoTheSkyCountsButMarksNothing) {
  // With +z ahead, a negative turn about x lifts the look, here to 80 degrees above the horizon.
  Find("/Player/CameraRig/MainCamera")
      ->transform()
      .SetRotation(glm::angleAxis(glm::radians(-80.f), eng::Vec3(1, 0, 0)));
  Fire(20);
  EXPECT_GT(game::mission::runFigures.shots, 0);
  EXPECT_EQ(game::mission::runFigures.hits, 0);
  EXPECT_FALSE(feedback->markerShown);
  EXPECT_EQ(Ticks(), 0);
}

TEST_F(HitIndicatorsTest, AHitMarksTheCrosshairWithATickThatFades) {
  EnemyAhead(4);
  Frames(1);
  // Held just long enough for a single shot, which the exact counts below rely on.
  Fire(2);
  EXPECT_EQ(game::mission::runFigures.shots, 1);
  EXPECT_EQ(game::mission::runFigures.hits, 1);
  Frames(1);
  EXPECT_TRUE(feedback->markerShown);
  EXPECT_EQ(Ticks(), 1);
  Frames(30);
  EXPECT_FALSE(feedback->markerShown);
}

TEST_F(HitIndicatorsTest, TheArcPointsAtTheAttacker) {
  auto* player = Get<shooter::ShooterPlayer>("/Player");
  const eng::Vec3 eye = camera->position();
  player->ApplyDamageFrom(5, eye + camera->right() * 10.f);
  Frames(1);
  EXPECT_NEAR(feedback->lastHurtBearing, 90, 1);
  // Directly behind lies on the seam between 180 and -180, hence the absolute value below.
  player->ApplyDamageFrom(5, eye - camera->forward() * 10.f);
  Frames(1);
  EXPECT_NEAR(std::fabs(feedback->lastHurtBearing), 180, 1);
  // Both hits of 5 must come off in full: 100 - 5 - 5.
  EXPECT_FLOAT_EQ(player->hitPoints, 90);
}

}  // namespace
