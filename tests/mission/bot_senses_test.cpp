// The senses remember since when each enemy has been in view, look after
// look, while others leave the list of enemies or come back to it.
#include <gtest/gtest.h>

#include <optional>

#include "game/autoplay/bot_senses.h"
#include "mission_world.h"
#include "platform/shooter.h"

namespace {

using BotSensesMemory = missiontest::MissionWorld;

std::optional<double> SeenSince(const game::BotSenses& senses, const shooter::ShooterEnemy* e) {
  for (const game::Contact& c : senses.contacts())
    if (c.enemy == e && c.seen) return c.seenSince;
  return std::nullopt;
}

// An enemy switched off and on again goes to the end of the list of
// enemies: the one watched then stands one place earlier in a list of the
// same length, and must still be found with his own memory, not his
// neighbour's.
TEST_F(BotSensesMemory, KeepsWhenEachEnemyCameIntoViewAsTheListChanges) {
  Play("GamePlay1");
  Frames(10);
  std::vector<shooter::ShooterEnemy*> living;
  for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All())
    if (!e->dead && e->isActiveAndEnabled()) living.push_back(e);
  ASSERT_GE(living.size(), 3u);
  shooter::ShooterEnemy* watched = living.back();
  const eng::Vec3 foot = Find("/Player")->transform().position();
  eng::Vec3 ahead = Find("/Player/CameraRig")->transform().forward();
  ahead.y = 0;
  watched->transform().SetPosition(foot + glm::normalize(ahead) * 10.f);
  Frames(1);

  game::BotSenses senses;
  senses.Update(foot);
  const std::optional<double> since = SeenSince(senses, watched);
  ASSERT_TRUE(since.has_value()) << "the enemy put ahead of the player is not in view";

  struct Step {
    const char* what;
    shooter::ShooterEnemy* switched;  // off and on again before the look; null: none
  };
  const Step steps[] = {
      {"nothing changed", nullptr},
      {"the first enemy went to the end", living[0]},
      {"the second enemy went to the end", living[1]},
      {"the watched one's neighbour went to the end", living[living.size() - 2]},
  };
  for (const Step& step : steps) {
    if (step.switched) {
      step.switched->SetEnabled(false);
      step.switched->SetEnabled(true);
    }
    Frames(3);
    senses.Update(foot);
    EXPECT_EQ(SeenSince(senses, watched), since) << step.what;
  }
}

}  // namespace
