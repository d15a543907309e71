// The per-level numbers and the progress a won level records.
#include <gtest/gtest.h>

#include "game/mission/framework_hooks.h"
#include "game/mission/gui_controller.h"
#include "game/mission/mission_rules.h"
#include "param_names.h"
#include "runtime/prefs/memory_prefs.h"

namespace {

using game::mission::KillTarget;
using game::mission::PackForLevel;

TEST(KillTarget, FiveMoreUpToLevelTenSixteenMoreFromElevenOn) {
  for (int level = 1; level <= 10; ++level) EXPECT_EQ(KillTarget(level), level + 5) << level;
  for (int level = 11; level <= 20; ++level) EXPECT_EQ(KillTarget(level), level + 16) << level;
  EXPECT_EQ(KillTarget(10), 15);
  EXPECT_EQ(KillTarget(11), 27);
  EXPECT_EQ(KillTarget(0), 5);
}

TEST(KillTarget, OddLevelsUseTheFirstPack) {
  EXPECT_EQ(PackForLevel(1), 1);
  EXPECT_EQ(PackForLevel(2), 2);
  EXPECT_EQ(PackForLevel(19), 1);
  EXPECT_EQ(PackForLevel(20), 2);
}

TEST(EnemyStrength, RisesOverEachHalfOfTheCampaign) {
  using namespace game::mission;
  EXPECT_FLOAT_EQ(EnemyStrength(1), kFirstLevelStrength);
  EXPECT_FLOAT_EQ(EnemyStrength(10), kTenthLevelStrength);
  EXPECT_FLOAT_EQ(EnemyStrength(11), kEleventhLevelStrength);
  EXPECT_FLOAT_EQ(EnemyStrength(20), kLastLevelStrength);
  for (int level = 2; level <= 20; ++level)
    if (level != 11) EXPECT_GT(EnemyStrength(level), EnemyStrength(level - 1)) << level;
  // Where the kill target jumps, each enemy's aim drops to make up for it.
  EXPECT_LT(EnemyStrength(11) * KillTarget(11), EnemyStrength(10) * KillTarget(10) * 1.2f);
  // A saved level out of range plays as the nearest real one.
  EXPECT_FLOAT_EQ(EnemyStrength(0), EnemyStrength(1));
  EXPECT_FLOAT_EQ(EnemyStrength(99), EnemyStrength(20));
}

TEST(EnemyStrength, AScenesOwnListWinsWhereItHasTheLevel) {
  using game::mission::EnemyStrength;
  const std::vector<float> listed = {0.1f, -1.f, 0.3f};
  EXPECT_FLOAT_EQ(EnemyStrength(1, listed), 0.1f);
  EXPECT_FLOAT_EQ(EnemyStrength(3, listed), 0.3f);
  // A gap (negative) or a level past the list's end keeps the rise.
  EXPECT_FLOAT_EQ(EnemyStrength(2, listed), EnemyStrength(2));
  EXPECT_FLOAT_EQ(EnemyStrength(4, listed), EnemyStrength(4));
  EXPECT_FLOAT_EQ(EnemyStrength(0, listed), EnemyStrength(0));
  EXPECT_FLOAT_EQ(EnemyStrength(5, {}), EnemyStrength(5));
}

TEST(BackupSlot, FollowsTheEquippedWeaponOutOfOrder) {
  const int expected[] = {-1, 5, 7, 6, 4, 8, -1};
  for (int gun = 0; gun <= 6; ++gun) EXPECT_EQ(game::BackupSlotForGun(gun), expected[gun]) << gun;
}

TEST(HudTexts, CounterAndHealth) {
  EXPECT_EQ(game::KillCounterText(3, 10), "                    :  3 / 10");
  EXPECT_EQ(game::HealthText(100), "100 / 100");
  EXPECT_EQ(game::HealthText(72.5f), "72.5 / 100");
}

struct ProgressCase {
  const char* scene;
  int level, unlocked, completed;   // before
  int wantUnlocked, wantCompleted;  // after
};
void PrintTo(const ProgressCase& c, std::ostream* os) {
  *os << c.scene << " level" << c.level << " unlocked" << c.unlocked << " completed" << c.completed;
}

class Progress : public ::testing::TestWithParam<ProgressCase> {
 protected:
  void SetUp() override { eng::SetPrefs(&store_); }
  void TearDown() override { eng::SetPrefs(nullptr); }
  eng::MemoryPrefStore store_;
};

TEST_P(Progress, RecordsTheWinInItsCampaign) {
  const ProgressCase& c = GetParam();
  const std::string scene = c.scene;
  const std::string campaign = scene == "GamePlay4" ? "4" : scene.substr(8);
  const std::string unlocked = "GamePlay" + campaign,
                    completed = "campaign" + campaign + "Completed";
  store_.SetInt("currentLevel", c.level);
  store_.SetInt(unlocked, c.unlocked);
  store_.SetInt(completed, c.completed);
  game::mission::RecordProgress(scene);
  EXPECT_EQ(store_.GetInt(unlocked), c.wantUnlocked);
  EXPECT_EQ(store_.GetInt(completed), c.wantCompleted);
  EXPECT_EQ(store_.GetInt("currentLevel"), c.level);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Progress,
    ::testing::Values(
        // from fresh counts 1 and 1, level 1 won
        ProgressCase{"GamePlay1", 1, 1, 1, 2, 2}, ProgressCase{"GamePlay2", 1, 1, 1, 3, 2},
        ProgressCase{"GamePlay3", 1, 1, 1, 3, 2},
        // the newest level of campaign 1 again after it was opened: only the completion moves
        ProgressCase{"GamePlay1", 2, 3, 2, 3, 3},
        // an old level replayed: nothing moves
        ProgressCase{"GamePlay1", 2, 5, 5, 5, 5}, ProgressCase{"GamePlay2", 3, 7, 6, 7, 6},
        // campaign 2's newest level without a matching completion count
        ProgressCase{"GamePlay2", 4, 4, 2, 5, 2},
        // nothing at all for the fourth campaign
        ProgressCase{"GamePlay4", 1, 1, 1, 1, 1},
        // a damaged store: the counts neither overflow nor get written back
        ProgressCase{"GamePlay1", INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX},
        // ... a level beyond the last plays as the last
        ProgressCase{"GamePlay2", INT32_MAX, 20, 20, 22, 21},
        ProgressCase{"GamePlay3", INT32_MIN, 5, 5, 5, 5}),
    sftest::PrintedName());

// Counts the writes that land outside a batch: each of them is a commit of
// its own, and a kill between two commits tears the progress.
class CommitCounter : public eng::MemoryPrefStore {
 public:
  int commits = 0;
  void SetInt(std::string_view key, int32_t value) override {
    if (depth_ == 0) ++commits;
    MemoryPrefStore::SetInt(key, value);
  }
  void Batch(const std::function<void()>& writes) override {
    if (depth_++ == 0) ++commits;
    MemoryPrefStore::Batch(writes);
    --depth_;
  }

 private:
  int depth_ = 0;
};

TEST(Progress, AWinLandsInOneCommit) {
  CommitCounter store;
  eng::SetPrefs(&store);
  store.SetInt("currentLevel", 1);
  store.SetInt("GamePlay2", 1);
  store.SetInt("campaign2Completed", 1);
  store.commits = 0;
  // three keys change, and the level's best time is the fourth
  EXPECT_TRUE(game::mission::RecordProgress("GamePlay2", 48.5));
  EXPECT_EQ(store.GetInt("GamePlay2"), 3);
  EXPECT_EQ(store.GetInt("BestTime2_1"), 48500);
  EXPECT_EQ(store.commits, 1);
  eng::SetPrefs(nullptr);
}

TEST(Progress, OtherScenesRecordNothing) {
  eng::MemoryPrefStore store;
  eng::SetPrefs(&store);
  store.SetInt("currentLevel", 1);
  for (const char* key : {"GamePlay1", "GamePlay2", "GamePlay3", "campaign1Completed",
                          "campaign2Completed", "campaign3Completed"})
    store.SetInt(key, 1);
  game::mission::RecordProgress("TrainingMode");
  game::mission::RecordProgress("Menu");
  for (const char* key : {"GamePlay1", "GamePlay2", "GamePlay3", "campaign1Completed",
                          "campaign2Completed", "campaign3Completed"})
    EXPECT_EQ(store.GetInt(key), 1) << key;
  eng::SetPrefs(nullptr);
}

}  // namespace
