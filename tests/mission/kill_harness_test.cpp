// The kill harness in the test suite: a few dozen kills per run keep CI
// short; bench/prefs runs a larger count (SF_KILLS overrides it here too).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "kill_harness.h"

namespace {

TEST(KillHarness, NoKillLosesAnAcknowledgedWriteOrTearsProgress) {
  const char* env = std::getenv("SF_KILLS");
  const int kills = env ? std::atoi(env) : 40;
  std::string folder = testing::TempDir() + "kills-XXXXXX";
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  sftest::KillReport r = sftest::RunKillHarness(folder + "/prefs.db", kills, 20261225);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(r.kills, kills);
  EXPECT_GT(r.acknowledged, 0) << "the writer never got going";
  EXPECT_EQ(r.lost, 0) << r.firstFault;
  EXPECT_EQ(r.torn, 0) << r.firstFault;
  EXPECT_EQ(r.unopenable, 0) << r.firstFault;
  std::printf("%d kills, %ld acknowledged operations\n", r.kills, r.acknowledged);
}

}  // namespace
