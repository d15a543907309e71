// The scenario runner against a small test build (data/): every command
// through the real game loop, the report lines, and the three exit codes.
#include "runner_fixture.h"

namespace {

using scenariotest::Outcome;
using Runner = scenariotest::Runner;

TEST_F(Runner, EveryCommandDrivesTheGameAndPasses) {
  // The counter on /Logic can be traced through the script: the first tap gives 2, the bound Add 2
  // gives 4, Bump 5, the tap at 640 250 gives 7, Add 10 gives 17 and the GUI button 18. The touch
  // at y 700 from the top of an 800 pixel screen reads as 100, because the probe measures from the
  // bottom.
  Outcome r = Run(R"(# before the first frame: the store as an earlier run left it
pref set probe 7
frames 1
expect value @ScenarioProbe.seenAtAwake == 7
expect value @ScenarioProbe.label == "start"
load Board
expect scene == Board
expect text /Canvas/Title "Board"
tap /Canvas/Panel/PlayBtn
expect value @ScenarioProbe[name=Logic].count == 2
click-bound ScenarioProbe.Add 2
expect value @ScenarioProbe[name=Logic].count == 4
expect active @ScenarioProbe[name=Logic].dialog false
show /Canvas/Panel/Dialog/OkBtn
expect visible /Canvas/Panel/Dialog/OkBtn true
click-bound ScenarioProbe.Bump
expect value @ScenarioProbe[label=logic].count == 5
expect visible /Canvas/Panel/Dialog/OkBtn false
expect active /Canvas/Panel/Dialog/OkBtn true
tap-at 640 250
expect value @ScenarioProbe#2.count == 7
expect shows @ScenarioProbe#1 off
tap /Canvas/Lamp
expect shows /Canvas/Lamp on
call @ScenarioProbe[name=Logic].Add 10
expect value @ScenarioProbe[name=Logic].count >= 17
set @ScenarioProbe[name=Logic].speed 2.25
expect value @ScenarioProbe[name=Logic].speed == 2.25004
expect value @ScenarioProbe[name=Logic].speed < 2.3
set ScenarioProbe.total 3
expect value ScenarioProbe.total == 3
set /Logic.dialog /Canvas/Title
expect value /Logic.dialog == /Canvas/Title
mark
expect no-sound
call /Logic.Click 0.3
expect sound /Logic click 0.3
call /Logic.Open https://example.com/page?x=1
expect url "example.com/page"
call /Logic.Say "hello there"
expect log "hello there"
frames 1
expect gui label "Count 17"
expect gui button 900.2 600 300 100
expect gui no-button 0 0 10 10
tap-at 1050 650
expect value /Logic.count == 18
touch begin 3 100 700
expect value /Logic.touchPhase == 0
expect value /Logic.touchY == 100
touch move 3 120 650
expect value /Logic.touchPhase == 1
touch stay 3 120 650
expect value /Logic.touchPhase == 2
touch end 3 120 650
expect value /Logic.touchPhase == 3
key back tap
expect value /Logic.backs == 1
expect time-scale == 1
pref set-text note "a b"
expect pref-text note == "a b"
expect pref probe == 7
)");
  EXPECT_EQ(r.code, 0) << r.output;
  // Only the 36 expect lines are counted; commands such as tap, set and load add nothing to the
  // total when they succeed.
  EXPECT_EQ(r.output, "seed 1\n36 passed, 0 failed\n");
}

TEST_F(Runner, FailedExpectationsAndUntappableTargetsAreReportedWithTheirLine) {
  Outcome r = Run(R"(load Board
tap /Canvas/Panel/Covered
tap /Canvas/Panel/Dialog/OkBtn
click-bound ScenarioProbe.Bump
expect value /Logic.count == 1
expect scene != Board
expect sound /Logic click 0.3
expect gui label "Count 9"
expect text /Canvas/Title "Boards"
)");
  EXPECT_EQ(r.code, 1);
  for (const std::string& line :
       {At(2) + "expected /Canvas/Panel/Covered to be tappable, got covered by /Canvas/Panel/Cover",
        At(3) + "expected /Canvas/Panel/Dialog/OkBtn to be tappable, got hidden "
                "(/Canvas/Panel/Dialog is inactive)",
        At(4) + "expected a visible button bound to ScenarioProbe.Bump, got only hidden ones: "
                "/Canvas/Panel/Dialog/OkBtn",
        At(5) + "expected /Logic.count == 1, got 0", At(6) + "expected scene != Board, got Board",
        At(7) + "expected sound probe_click (ScenarioProbe.click) on /Logic at volume 0.3 since "
                "the mark, got no sound",
        At(8) + "expected a GUI label \"Count 9\" in the last GUI pass, got \"Count 0\"",
        At(9) + "expected /Canvas/Title text \"Boards\", got \"Board\""})
    EXPECT_NE(r.output.find(line + "\n"), std::string::npos) << line << "\nin:\n" << r.output;
  EXPECT_EQ(r.LastLine(), "0 passed, 8 failed");
}

TEST_F(Runner, TapsLandWherePicturesAreOnAnyScreenSize) {
  // The canvas is stretched: at half the size the button's centre is at half the pixels.
  Outcome r =
      Run("load Board\ntap /Canvas/Panel/PlayBtn\ntap-at 320 125\ntap-at 640 250\n"
          "expect value /Logic.count == 4\n",
          640, 400);
  EXPECT_EQ(r.code, 0) << r.output;
}

TEST_F(Runner, WrongScriptIsRefusedWholeBeforeAnythingRuns) {
  Outcome r = Run(R"(pref set probe 5
tapp /Canvas
expect value ScenarioProbe.count == 1
tap /Canvas/Lamp
frames 1
expect value @ScenarioProbe.nosuch == 1
load Nowhere
touch move 4 1 1
time-scale 1e20
)");
  EXPECT_EQ(r.code, 2);
  // The whole script is checked before it starts, so all seven errors are reported together.
  for (const std::string& line :
       {At(2) + "error: unknown command \"tapp\"",
        At(3) + "error: ScenarioProbe.count belongs to each object",
        At(4) + "error: \"tap\" needs the game running",
        At(6) + "error: ScenarioProbe declares no field \"nosuch\"",
        At(7) + "error: no scene \"Nowhere\" in the build (Start, Board, Field)",
        At(8) + "error: touch 4 is not down",
        At(9) + "error: the time scale must be from 0 to 100"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\nin:\n" << r.output;
  // A refused script prints no totals, unlike one that stops halfway.
  EXPECT_EQ(r.output.find("passed"), std::string::npos);
  // The second run opens the same store file, so it would read 5 had the correct first line been
  // carried out.
  EXPECT_EQ(Run("expect pref probe == 0\n").code, 0) << "the first line never ran";
}

TEST_F(Runner, TargetMissingAtRunTimeStopsTheRunWithExitTwo) {
  struct Case {
    const char* line;
    const char* error;
  };
  // These lines are well formed and can be judged only against the objects in the loaded scene. In
  // the last case a button is bound to Add with the argument 2, so asking for 5 finds none: the
  // argument is part of the match.
  const Case cases[] = {
      {"expect value @ScenarioProbe.count == 0",
       "error: @ScenarioProbe matches 2 objects (/Canvas/Lamp, /Logic): add a filter or #N"},
      {"tap /Canvas/Nope", "error: no object at /Canvas/Nope in scene Board"},
      {"expect value @ScenarioProbe#3.count == 0", "error: @ScenarioProbe#3: only 2 match"},
      {"expect value /Canvas/Title.count == 0",
       "error: no component of /Canvas/Title declares a field \"count\""},
      {"click-bound ScenarioProbe.Add 5",
       "error: no button in scene Board is bound to ScenarioProbe.Add 5"},
  };
  for (const Case& c : cases) {
    // The third line would pass if it were reached, so a total of 0 passed shows that the run
    // stopped at the second.
    Outcome r = Run(std::string("load Board\n") + c.line + "\nexpect scene == Board\n");
    EXPECT_EQ(r.code, 2) << c.line << "\n" << r.output;
    EXPECT_NE(r.output.find(At(2) + c.error), std::string::npos) << r.output;
    EXPECT_EQ(r.LastLine(), "0 passed, 0 failed") << "nothing after the fault runs";
  }
}

}  // namespace
