// The mission benchmark mode (--bench-mission): it times the crowd it was
// asked for while the mission is still in play, keeps off the player's
// saved game, and refuses flags it cannot honour.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/host.h"
#include "app/mission_bench.h"
#include "app/options.h"
#include "runtime/headless/headless_backend.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "sf-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() { fs::remove_all(path); }
};

TEST(MissionBench, TimesTheCrowdAskedForWhileTheMissionIsInPlay) {
  TempDir dir;
  app::Options options = app::ParseOptions({"--headless", "--bench-mission", "36", "--bench-frames",
                                            "20", "--prefs", (dir.path / "prefs.db").string()});
  app::Host host(options);
  host.Prepare(std::make_unique<eng::HeadlessBackend>(options.width, options.height));
  host.StartFirstScene();
  app::MissionBench bench(options.benchEnemies, options.benchFrames);
  int played = 0;
  while (bench.Frame(host)) ASSERT_LT(++played, 1000) << "the timing never ended";
  app::MissionBenchFigures f = bench.Figures(host);
  EXPECT_EQ(host.world().activeScene(), "GamePlay1");
  EXPECT_EQ(f.enemies, 36);
  EXPECT_GT(f.fighting, 0);
  EXPECT_TRUE(f.inPlay);
  EXPECT_EQ(f.frames, 20);
  EXPECT_GT(f.workMeanUs, 0);
}

// The benchmark stores its level as the current one: a run without --prefs
// must do that in a store of its own, not in the player's.
TEST(MissionBench, LeavesThePlayersSavedGameAlone) {
  TempDir home;
  std::string out = (home.path / "out.txt").string();
  std::string cmd = "XDG_DATA_HOME='" + home.path.string() + "' HOME='" + home.path.string() +
                    "' '" SF_GAME_EXE "' --headless --bench-mission 20 --bench-frames 2 >'" + out +
                    "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream in(out);
  std::string printed{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(printed.find("mission bench: 20 enemies"), std::string::npos) << printed;
  for (const auto& entry : fs::recursive_directory_iterator(home.path))
    EXPECT_NE(entry.path().filename(), "prefs.db") << entry.path();
}

TEST(MissionBench, RefusesFlagsItCannotHonour) {
  const std::vector<std::vector<std::string>> refused = {
      {"--bench-mission", "0"},
      {"--bench-mission", "2.5"},
      {"--bench-mission", "36", "--bench-frames", "-1"},
      {"--bench-mission", "36", "--start", "Menu"},
      {"--headless", "--bench-mission", "36", "--scenario", "x.txt"},
  };
  for (const auto& args : refused) {
    SCOPED_TRACE(args[args.size() - 2] + " " + args.back());
    EXPECT_THROW(app::ParseOptions(args), std::runtime_error);
  }
  app::Options o = app::ParseOptions({"--bench-mission", "36", "--level", "3"});
  EXPECT_EQ(o.start, "GamePlay1");
  EXPECT_EQ(o.level, 3);
}

}  // namespace
