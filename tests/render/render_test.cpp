// The game as a player sees it: real processes under the offscreen video
// driver, their screenshots checked for what must be on screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game_process.h"
#include "picture_checks.h"

namespace fs = std::filesystem;
using namespace render_check;

namespace {

bool g_noWindow = false;

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::path(SF_RENDER_OUT) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  // The player's build, on a fresh store, pictured `after` seconds in.
  std::string GameShot(const std::string& name, double after, std::vector<std::string> extra = {}) {
    std::string png = (dir_ / (name + ".png")).string();
    std::vector<std::string> args = {
        "--data",       SF_SOURCE_DIR, "--prefs", (dir_ / (name + ".db")).string(),
        "--screenshot", png,           "--after", std::to_string(after)};
    args.insert(args.end(), extra.begin(), extra.end());
    Check(RunProcess(SF_GAME_EXE, args));
    return png;
  }

  void Check(const ProcessResult& r) {
    if (r.noWindow) {
      g_noWindow = true;
      GTEST_SKIP() << "no offscreen GL here: " << r.output;
    }
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }

  fs::path dir_;
};

TEST_F(RenderTest, SplashAndMenuAreDrawnAndDiffer) {
  std::string splash = GameShot("splash", 1);
  if (IsSkipped()) return;
  // The menu is loaded 3.5 s of game time after the start; its panels
  // settle within a second or two.
  std::string menu = GameShot("menu", 6.5);
  if (IsSkipped()) return;
  eng::Image a = LoadPng(splash), b = LoadPng(menu);
  EXPECT_EQ(a.width, 1280);
  EXPECT_EQ(a.height, 800);
  EXPECT_GE(DistinctColours(a), 32) << splash << " looks blank";
  EXPECT_GE(DistinctColours(b), 32) << menu << " looks blank";
  EXPECT_GE(DifferingShare(a, b), 0.2) << "the menu looks like the splash";
}

TEST_F(RenderTest, WindowSizeIsTheScreenshotSize) {
  std::string small = GameShot("small", 0.5, {"--screen", "640x400"});
  if (IsSkipped()) return;
  eng::Image a = LoadPng(small);
  EXPECT_EQ(a.width, 640);
  EXPECT_EQ(a.height, 400);
  EXPECT_GE(DistinctColours(a), 32);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  // Nothing failed but nothing could be drawn either: ctest reports a skip.
  if (result == 0 && g_noWindow) return 77;
  return result;
}
