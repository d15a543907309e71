// The game as a player sees it: real processes under the offscreen video
// driver, their screenshots checked for what must be on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "disk_audio.h"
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

  // A scenario `script` run in a window; the frame after it goes to
  // NAME.png when `picture` is set. Environment entries as for RunProcess.
  std::string ScriptShot(const std::string& name, const std::string& script, bool picture = true,
                         std::vector<std::string> env = {}) {
    fs::path file = dir_ / (name + ".txt");
    std::ofstream(file) << script;
    std::string png = (dir_ / (name + ".png")).string();
    std::vector<std::string> args = {"--script", file.string(),
                                     "--data",   SF_SOURCE_DIR,
                                     "--prefs",  (dir_ / (name + ".db")).string()};
    if (picture) args.insert(args.end(), {"--out", png});
    // The mixer is given a moment to write what the last frames played.
    else
      args.insert(args.end(), {"--linger", "0.8"});
    Check(RunProcess(SF_SHOT_EXE, args, env));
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

// The counter sits at the bottom centre and only with --fps; nothing else
// of the picture changes with it.
TEST_F(RenderTest, FrameRateCounterShowsOnlyWithFps) {
  std::string with = GameShot("with_fps", 1, {"--fps"});
  if (IsSkipped()) return;
  std::string without = GameShot("without_fps", 1);
  if (IsSkipped()) return;
  eng::Image a = LoadPng(with), b = LoadPng(without);
  EXPECT_GE(DifferingShareIn(a, b, 530, 760, 220, 34), 0.3) << "no counter in " << with;
  EXPECT_LE(DifferingShareIn(a, b, 0, 0, 1280, 740), 0.01) << with << " vs " << without;
}

TEST_F(RenderTest, WindowSizeIsTheScreenshotSize) {
  std::string small = GameShot("small", 0.5, {"--screen", "640x400"});
  if (IsSkipped()) return;
  eng::Image a = LoadPng(small);
  EXPECT_EQ(a.width, 640);
  EXPECT_EQ(a.height, 400);
  EXPECT_GE(DistinctColours(a), 32);
}

// A dialog over a screen hides the words under it whole or leaves them
// be: with the dialog open, taking those words away changes nothing in it
// nor just round it. The "$" of two campaign prices used to peek out below
// the unlock dialog, and the weapon's price below the too-little-cash box
// of the shop and of the free-play weapon box.
TEST_F(RenderTest, DialogsCoverTheWordsUnderThemWhole) {
  struct Case {
    const char* name;
    std::string open;   // the scenario lines that open the dialog
    std::string words;  // the lines that take the words under it away
    float x, y, w, h;   // the dialog's box, canvas units
  } cases[] = {
      {"unlock",
       "prefs clear\nload Menu\nwait 1\ntap /FrontEnd/MainPanel/ArmoryButton\nwait 1.5\n"
       "tap /Campaigns/Map/Cards/Campaign2\nwait 0.5\n",
       "hide /Campaigns/Map/Cards/Hint2\nhide /Campaigns/Map/Cards/Hint3\n", 320, 200, 640, 420},
      {"shop_cash",
       "prefs clear\npref set Earnings 100\nload Menu\nwait 1\n"
       "tap /FrontEnd/MainPanel/ArmoryButton\nwait 1\ntap /FrontEnd/TabMenu/TabBar/Weapons\n"
       "wait 1\nset GunsController.gunno 2\npref set Gun2 0\nframes 1\n"
       "tap /Shop/WeaponPanel/Buy\nwait 0.5\n",
       "hide /Shop/WeaponPanel/Name\nhide /Shop/WeaponPanel/Price\n", 360, 230, 560, 344},
      {"weapon_box_cash",
       "prefs clear\npref set Earnings 100\npref set Gun2 0\nload TrainingMode\n"
       "set sceneGunsController.gunno 2\nframes 1\ntap /WeaponBox/Box/Buy\nwait 0.5\n",
       "hide /WeaponBox/Box/Name\nhide /WeaponBox/Box/Price\n", 360, 230, 560, 344},
  };
  for (const Case& c : cases) {
    std::string with = ScriptShot(std::string(c.name) + "_with", c.open + "frames 2\n");
    if (IsSkipped()) return;
    std::string without =
        ScriptShot(std::string(c.name) + "_without", c.open + c.words + "frames 2\n");
    if (IsSkipped()) return;
    eng::Image a = LoadPng(with), b = LoadPng(without);
    // The box with a margin of 12 all round.
    EXPECT_EQ(DifferingShareIn(a, b, c.x - 12, c.y - 12, c.w + 24, c.h + 24), 0.0)
        << with << " vs " << without;
  }
}

// The mission from the briefing's OK on: the player in control, the
// equipped weapon in the magazine's first round. Music off, so that only
// the game's effects can be heard.
std::string MissionStart(int soundfx = 1) {
  return "prefs clear\npref set music 2\npref set soundfx " + std::to_string(soundfx) +
         "\nload GamePlay1\nwait 7.5\ntap /Briefing/Objective/OK\nwait 1\n";
}

using MissionTest = RenderTest;

// The same moment with and without the HUD and the on-screen controls: each
// must change the picture where it belongs.
TEST_F(MissionTest, HudAndControlsAreInTheirPlaces) {
  std::string play = ScriptShot("play", MissionStart() + "frames 2\n");
  if (IsSkipped()) return;
  std::string bare =
      ScriptShot("bare", MissionStart() + "hide /Canvas/Controls\nhide /HUD\nframes 2\n");
  if (IsSkipped()) return;
  eng::Image a = LoadPng(play), b = LoadPng(bare);
  EXPECT_GE(DistinctColours(b), 256) << bare << ": the level itself looks blank";
  struct Place {
    const char* what;
    float x, y, w, h;  // canvas units
  };
  const Place places[] = {
      {"fire button", 1050, 530, 140, 140}, {"movement joystick", 110, 530, 160, 160},
      {"pause button", 10, 60, 80, 70},     {"kill counter", 140, 60, 280, 70},
      {"ammo counter", 30, 180, 230, 80},
  };
  for (const Place& p : places)
    EXPECT_GE(DifferingShareIn(a, b, p.x, p.y, p.w, p.h), 0.3)
        << "nothing of the " << p.what << " at " << p.x << "," << p.y << " in " << play;
  // Open sky and floor between the controls stay the level's own.
  EXPECT_LE(DifferingShareIn(a, b, 560, 230, 160, 100), 0.1) << "the HUD covers the view";
}

using AudioTest = RenderTest;

// SDL's disk driver records everything the mixer plays. Music is off, so a
// shot is the only thing that can be heard in the half second of firing.
TEST_F(AudioTest, ShotIsHeardOnlyWithSoundEffectsOn) {
  struct Case {
    const char* name;
    int soundfx;
    bool fire;
    bool heard;
  };
  const Case cases[] = {{"fx_on_fire", 1, true, true},
                        {"fx_off_fire", 2, true, false},
                        {"fx_on_quiet", 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string script = MissionStart(c.soundfx);
    const char* magazine = "/Player/CameraRig/MainCamera/WeaponView/MP5.bulletsLeft";
    if (c.fire)
      script +=
          std::string("hold fire\nwait 0.5\nrelease fire\nexpect value ") + magazine + " < 30\n";
    else
      script += std::string("wait 0.5\nexpect value ") + magazine + " == 30\n";
    script += "wait 0.2\n";
    fs::path raw = dir_ / (std::string(c.name) + ".raw");
    ScriptShot(c.name, script, false,
               {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw.string()});
    if (IsSkipped()) return;
    AudioLevel level = ReadDiskAudio(raw.string());
    ASSERT_GT(level.samples, 44100) << "the recording is shorter than the run";
    if (c.heard)
      EXPECT_GT(level.loudSamples, 2000) << "peak " << level.peak;
    else
      EXPECT_EQ(level.loudSamples, 0)
          << "peak " << level.peak << ", heard from " << level.firstLoudSeconds << " s of "
          << double(level.samples) / 2 / 44100 << " s recorded";
  }
}

// A firefight as loud as the game gets: music on, the player firing at the
// level's enemies while they fire back. The mix keeps a decibel of headroom
// and never reaches the end of the sample range.
TEST_F(AudioTest, AFirefightPeaksBelowFullScale) {
  std::string script =
      "prefs clear\npref set music 1\npref set soundfx 1\npref set currentLevel 3\n"
      "load GamePlay1\ncall @Para.ObjectiveOK\nwait 0.5\nenemies-near 8 9\n"
      "hold fire\nwait 6\nrelease fire\nexpect value GUI_Controller.health < 100\n";
  fs::path raw = dir_ / "firefight.raw";
  ScriptShot("firefight", script, false,
             {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw.string()});
  if (IsSkipped()) return;
  AudioLevel level = ReadDiskAudio(raw.string());
  // The disk driver records by the wall clock, and the scripted run is not held
  // to it: it runs faster than play on a quiet machine and slower on a busy one.
  // A second of stereo is enough to judge the mix by.
  ASSERT_GT(level.samples, 44100 * 2) << "hardly anything was recorded";
  const int minusOneDb = int(32767 * std::pow(10.0, -1.0 / 20));  // 29203
  std::printf("firefight: peak %d (%.2f dBFS), %ld of %ld samples clipped\n", level.peak,
              20 * std::log10(std::max(1, level.peak) / 32767.0), level.clippedSamples,
              level.samples);
  EXPECT_GT(level.loudSamples, 44100) << "hardly anything was heard";
  EXPECT_LE(level.peak, minusOneDb);
  EXPECT_EQ(level.clippedSamples, 0);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  int result = RUN_ALL_TESTS();
  // Nothing failed but nothing could be drawn either: ctest reports a skip.
  if (result == 0 && g_noWindow) return 77;
  return result;
}
