// The run's figures on the outcome panels and the best time kept per level.
#include <gtest/gtest.h>

#include "game/mission/run_figures.h"
#include "runtime/prefs/memory_prefs.h"

namespace {

using namespace game::mission;

// Pins the run's figures as the player reads them and the rules for keeping a best time. The first
// two tests check plain text and number formatting, while the rest go through a memory preference
// store, where times are kept in milliseconds per campaign and level.
TEST(RunFigures, ClockAndAccuracyTexts) {
  // Rounding to tenths comes before the split into minutes: 59.96 becomes 60.0 and so reads
  // 1:00.0, not 0:60.0.
  const std::pair<double, const char*> clocks[] = {
      {0, "0:00.0"}, {42.46, "0:42.5"}, {59.96, "1:00.0"}, {723, "12:03.0"}, {-3, "0:00.0"}};
  for (auto [seconds, text] : clocks) EXPECT_EQ(ClockText(seconds), text) << seconds;
  EXPECT_EQ(AccuracyPercent(0, 0), 0);
  // 2 of 3 is 66.7 percent, and the fraction is dropped.
  EXPECT_EQ(AccuracyPercent(3, 2), 66);
  EXPECT_EQ(AccuracyPercent(4, 9), 100);  // never more hits than shots
}

TEST(RunFigures, CellsReadKillsTimeAccuracyHealthAndBest) {
  // The run is 75.2 seconds, 20 shots and 5 hits, hence 25%. Health 37.6 rounds to 38, and a best
  // time of 0 means there is none yet.
  const auto cells = ResultCells(4, 6, {75.2, 20, 5}, 37.6f, 0, false);
  ASSERT_EQ(cells.size(), 5u);
  const char* want[][2] = {{"KILLS", "4 / 6"},
                           {"TIME", "1:15.2"},
                           {"ACCURACY", "25%"},
                           {"HEALTH", "38"},
                           {"BEST", "--"}};
  for (size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i].caption, want[i][0]);
    EXPECT_EQ(cells[i].value, want[i][1]);
  }
  EXPECT_EQ(ResultCells(6, 6, {}, 0, 61.5, true).back().caption, "NEW BEST");
  EXPECT_EQ(ResultCells(6, 6, {}, 0, 61.5, true).back().value, "1:01.5");
}

class BestTimes : public ::testing::Test {
 protected:
  void SetUp() override { eng::SetPrefs(&store_); }
  // Unhooks the store before the fixture destroys it.
  void TearDown() override { eng::SetPrefs(nullptr); }
  eng::MemoryPrefStore store_;
};

TEST_F(BestTimes, OnlyAFasterWinReplacesTheStoredTime) {
  EXPECT_EQ(BestTime("GamePlay2", 3), 0);
  EXPECT_TRUE(RecordBestTime("GamePlay2", 3, 80.25));
  EXPECT_EQ(store_.GetInt("BestTime2_3"), 80250);
  EXPECT_FALSE(RecordBestTime("GamePlay2", 3, 90));
  EXPECT_FALSE(RecordBestTime("GamePlay2", 3, 80.25));  // a tie is not a new best
  EXPECT_TRUE(RecordBestTime("GamePlay2", 3, 61));
  EXPECT_DOUBLE_EQ(BestTime("GamePlay2", 3), 61);
  // other levels and campaigns keep their own
  EXPECT_EQ(BestTime("GamePlay2", 4), 0);
  EXPECT_EQ(BestTime("GamePlay1", 3), 0);
}

TEST_F(BestTimes, AnInstantWinStillCountsAsATime) {
  EXPECT_TRUE(RecordBestTime("GamePlay4", 1, 0));
  // A stored 0 reads as no time at all, so an instant win must be kept as something above it.
  EXPECT_GT(store_.GetInt("BestTime4_1"), 0);
  EXPECT_FALSE(RecordBestTime("GamePlay4", 1, 0));
}

TEST_F(BestTimes, ScenesOutsideTheCampaignsKeepNone) {
  // GamePlay10 must not pass for campaign 1 by its first digit.
  for (const char* scene : {"TrainingMode", "Menu", "GamePlay5", "GamePlay", "GamePlay10"}) {
    EXPECT_FALSE(RecordBestTime(scene, 1, 30)) << scene;
    EXPECT_EQ(BestTime(scene, 1), 0) << scene;
  }
}

}  // namespace
