// The play-test's figures and its difficulty targets, from result lines.
#include <gtest/gtest.h>

#include <sstream>

#include "playtest/difficulty_table.h"
#include "playtest/play_results.h"

namespace playtest {
namespace {

// Builds one result line in the key=value form that ReadRuns parses. The closing newline lets
// several calls be joined with + into a whole report. Kills and target stay fixed at 6, so no case
// here turns on them.
std::string Line(const std::string& scene, int level, const std::string& profile, int seed,
                 const std::string& outcome, float time, float health, int shots, int hits) {
  std::ostringstream s;
  s << "autoplay scene=" << scene << " level=" << level << " profile=" << profile
    << " seed=" << seed << " outcome=" << outcome << " time=" << time << " health=" << health
    << " shots=" << shots << " hits=" << hits << " kills=6 target=6\n";
  return s.str();
}

Figures FromText(const std::string& text) {
  std::istringstream in(text);
  return Summarise(ReadRuns(in));
}

TEST(PlayResults, FiguresOfALevel) {
  // The first line is ordinary game output. The run count of 3 below shows that ReadRuns passes
  // over it instead of failing on it.
  const Figures f = FromText("progress of the game, not a result\n" +
                             Line("GamePlay1", 1, "novice", 1, "won", 40, 80, 100, 20) +
                             Line("GamePlay1", 1, "novice", 2, "won", 60, 50, 150, 30) +
                             Line("GamePlay1", 1, "novice", 3, "lost", 30, 0, 50, 10) +
                             Line("GamePlay1", 1, "expert", 1, "won", 20, 90, 80, 40));
  const LevelFigures& n = f.at("GamePlay1").at(1).at("novice");
  EXPECT_EQ(n.runs, 3);
  EXPECT_EQ(n.wins, 2);
  // Rates are percentages, not fractions: 2 wins of 3 runs is 66.67.
  EXPECT_NEAR(n.winRate, 66.67f, 0.01f);
  // The wins took 40 and 60, and the median of two values is their mean, 50. Counting the lost
  // run's 30 would give 40.
  EXPECT_FLOAT_EQ(n.medianTime, 50) << "of the wins only";
  EXPECT_FLOAT_EQ(n.medianHealth, 65);
  // Shots of 50, 100 and 150 have the median 100; the two wins alone would give 125.
  EXPECT_FLOAT_EQ(n.medianShots, 100) << "over every run";
  EXPECT_FLOAT_EQ(n.accuracy, 20) << "60 hits of 300 shots";
  // The lost run ended at health 0, so a minimum taken over all runs would show here.
  EXPECT_FLOAT_EQ(n.worstWinHealth, 50);
  EXPECT_FLOAT_EQ(n.slowestWin, 60);
  EXPECT_EQ(f.at("GamePlay1").at(1).at("expert").wins, 1);
}

TEST(PlayResults, AWrongLineNamesItsNumberAndField) {
  // The first line has no seed, time or shots and is still accepted, so the error has to come from
  // the second. Lines are counted from 1.
  std::istringstream in(
      "autoplay scene=GamePlay1 level=1 profile=novice outcome=won\n"
      "autoplay scene=GamePlay1 level=x profile=novice outcome=won\n");
  try {
    ReadRuns(in);
    FAIL() << "a level that is no number was taken";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "line 2: level=\"x\" is not a number");
  }
  // The outcome, unlike those fields, is required.
  std::istringstream noOutcome("autoplay scene=GamePlay1 level=1 profile=novice\n");
  EXPECT_THROW(ReadRuns(noOutcome), std::runtime_error);
}

TEST(DifficultyTargets, FirstLevelAndSmoothness) {
  struct Case {
    const char* what;
    std::string runs;
    bool firstMet, smoothMet;
  };
  // One win in two runs is a rate of 50. Placed after a level 1 that is always won, it makes the
  // drop of 50 points.
  const std::string level2Half = Line("GamePlay1", 2, "novice", 1, "won", 50, 60, 1, 1) +
                                 Line("GamePlay1", 2, "novice", 2, "lost", 50, 0, 1, 1);
  // The pairs sit on both sides of the limits: 89 seconds passes and 91 fails, health 50 passes
  // and 49 fails. Cases with level 1 alone have no next level to compare, so smoothness holds for
  // them.
  const Case cases[] = {
      {"all well",
       Line("GamePlay1", 1, "novice", 1, "won", 89, 50, 1, 1) +
           Line("GamePlay1", 2, "novice", 1, "won", 80, 20, 1, 1),
       true, true},
      {"a win that took too long", Line("GamePlay1", 1, "novice", 1, "won", 91, 80, 1, 1), false,
       true},
      {"a win with too little health", Line("GamePlay1", 1, "novice", 1, "won", 50, 49, 1, 1),
       false, true},
      {"one seed lost",
       Line("GamePlay1", 1, "novice", 1, "won", 50, 80, 1, 1) +
           Line("GamePlay1", 1, "novice", 2, "lost", 50, 0, 1, 1),
       false, true},
      {"a drop of 50 points", Line("GamePlay1", 1, "novice", 1, "won", 50, 80, 1, 1) + level2Half,
       true, false},
  };
  for (const Case& c : cases) {
    const auto checks = CheckTargets(FromText(c.runs));
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(checks.size(), 3u) << c.what;
    EXPECT_EQ(checks[0].met, c.firstMet) << c.what << ": " << checks[0].detail;
    EXPECT_EQ(checks[1].met, c.smoothMet) << c.what << ": " << checks[1].detail;
  }
  // No run of the first level at all is not a pass.
  EXPECT_FALSE(CheckTargets(FromText(level2Half))[0].met);
}

TEST(DifficultyTargets, ExpertWinsEveryRun) {
  const std::string won = Line("GamePlay1", 1, "expert", 1, "won", 20, 90, 1, 1) +
                          Line("TrainingMode", 1, "expert", 1, "won", 20, 100, 1, 1);
  // The expert's check is the last of the three, hence back().
  EXPECT_TRUE(CheckTargets(FromText(won)).back().met);
  const auto checks =
      CheckTargets(FromText(won + Line("GamePlay3", 20, "expert", 2, "lost", 80, 0, 1, 1) +
                            Line("GamePlay3", 20, "expert", 1, "won", 80, 10, 1, 1)));
  EXPECT_FALSE(checks.back().met);
  // Only the level with a loss is listed, with its wins and runs; scene GamePlay3 is shown as
  // Campaign 3.
  EXPECT_EQ(checks.back().detail, "Campaign 3 level 20 1 of 2");
  // A report without the expert proves nothing about him.
  EXPECT_FALSE(
      CheckTargets(FromText(Line("GamePlay1", 1, "novice", 1, "won", 50, 80, 1, 1))).back().met);
}

}  // namespace
}  // namespace playtest
