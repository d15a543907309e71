// The runner's instruments: each check passes on the test build as it is and
// names what it found when the thing it checks is wrong.
#include "runner_fixture.h"

#include <unistd.h>

#include "scenario/crash_report.h"

namespace {

using scenariotest::Outcome;
using Instruments = scenariotest::Runner;

// One script with a single deliberate failure at its end. The passing lines before it show that
// the instrument accepts correct values, and the last shows that it notices a wrong one and
// reports what it found.
struct Case {
  const char* name;
  const char* script;   // its last line is the one that must fail
  // The numbers follow from the scene and the script. In the first case /Behind stands at z -5 and
  // -4 is asked for, so it is 1 away and outside the default distance of 0.1. In the draw order
  // case the cover is 25%, so limits of 25% and 0.3 pass, and the line without a limit fails.
  const char* failure;  // what that line prints after "FILE:LINE: "
};

// Every line but the last passes; the last one fails as stated.
const Case kCases[] = {
    {"positions", R"(load Field
expect position /Ahead near 0 0 10
expect position /Ahead near 0 0.05 10
expect distance /Ahead /Behind == 15
expect distance /Ahead /Behind > 14.9
wait 1
expect position /Walker near 1 0 5 0.05
move /Ahead to 0 2 20
expect position /Ahead near 0 2 20
expect position /Behind near 0 0 -4
)",
     "expected /Behind near 0 0 -4 (within 0.1), got 0 0 -5 (1 away)"},
    {"on and off the screen", R"(load Field
expect on-screen /Ahead
expect off-screen /Aside
expect off-screen /Behind
expect on-screen /Canvas/Dialog
expect on-screen /Behind
)",
     "expected /Behind on-screen, got world 0 0 -5, behind the camera"},
    {"a point beside the view", R"(load Field
expect on-screen /Aside
)",
     "expected /Aside on-screen, got world 30 0 10, screen 2718.46 400 (off-screen)"},
    {"screen size", R"(load Board
screen 640x400
tap-at 320 125
expect value /Logic.count == 2
screen 1280x800
tap-at 320 125
expect value /Logic.count == 4
)",
     "expected /Logic.count == 4, got 2"},
    {"hover", R"(load Board
hover 70 70
expect value /Canvas/Lamp.enters == 1
hover /Canvas/Lamp
expect value /Canvas/Lamp.enters == 1
unhover
expect value /Canvas/Lamp.exits == 1
expect shows /Canvas/Lamp off
hover /Canvas/Panel/Covered
)",
     "expected /Canvas/Panel/Covered to be tappable, got covered by /Canvas/Panel/Cover"},
    {"animation", R"(load Field
call /Slider.Play ProbeSlide
wait 0.5
expect animation /Slider ProbeSlide
expect animation-time /Slider > 0.45
expect animation-time /Slider < 0.55
expect animation /Slider ProbeFade
)",
     "expected /Slider playing ProbeFade, got ProbeSlide at normalised time 0.5"},
    {"sounds anywhere", R"(load Board
mark
call /Logic.Boom
call /Logic.Click 0.3
expect sounds probe_click == 2
expect sounds probe_click >= 1
mark
expect sounds probe_click == 0
call /Logic.Boom
expect sounds probe_click == 2
)",
     "expected sounds probe_click == 2 since the mark, got 1 (1 sounds in all)"},
    {"busy indicator", R"(load Board
expect no-busy
call /Logic.Busy true
expect busy
call /Logic.Busy false
expect busy
)",
     "expected the busy indicator shown, got not shown"},
    {"messages", R"(load Board
mark
call /Logic.Send Alpha Beta Gamma
expect message /Logic Beta
expect message /Logic Alpha Gamma
expect no-message /Logic Delta
expect message /Logic Gamma Alpha
)",
     "expected messages Gamma Alpha in this order to /Logic since the mark, got Alpha Beta Gamma"},
    {"messages since the mark only", R"(load Board
call /Logic.Send Alpha
mark
expect message /Logic Alpha
)",
     "expected message Alpha to /Logic since the mark, got no message"},
    {"several fingers in one frame", R"(load Board
touches begin 1 100 700 begin 2 300 700
expect value /Logic.touchCount == 2
touches move 1 110 690 end 2 300 700
expect value /Logic.touchPhase == 1
touch end 1 110 690
touch begin 3 100 700
touch begin 4 300 700
expect value /Logic.touchCount == 2
touch end 3 100 700
touch end 4 300 700
expect value /Logic.touchCount == 2
)",
     "expected /Logic.touchCount == 2, got 1"},
    {"a component switched off", R"(load Board
expect enabled /Canvas/Lamp ScreenPicture true
expect enabled /Logic AudioSource true
expect enabled /Canvas/Lamp ScreenPicture false
)",
     "expected /Canvas/Lamp's ScreenPicture enabled false, got true"},
    {"rename", R"(load Board
rename /Canvas/Lamp Beacon
expect visible /Canvas/Beacon true
tap @ScenarioProbe[name=Beacon]
expect shows /Canvas/Beacon on
expect exists /Canvas/Lamp true
)",
     "expected /Canvas/Lamp to exist, got nothing there"},
    {"draw order", R"(load Field
expect unobscured /Canvas/Lock
expect unobscured /Canvas/Dialog 25%
expect unobscured /Canvas/Dialog 0.3
expect unobscured /Canvas/Dialog
)",
     "expected /Canvas/Dialog unobscured, got 25% covered by /Canvas/Lock"},
    {"a text under a picture", R"(load Field
expect unobscured /Canvas/Dialog/Label 10%
)",
     "expected /Canvas/Dialog/Label unobscured (at most 10% covered), got 16.7% covered by "
     "/Canvas/Lock"},
};

TEST_F(Instruments, EachPassesOnTheBuildAndNamesWhatItFoundWhenWrong) {
  for (const Case& c : kCases) {
    // Each case gets its own host, so no scene or mark carries over. A finger still counts in the
    // frame in which it ends: in the several fingers case, ending finger 3 leaves 3 and 4 in that
    // frame, and ending finger 4 then leaves one, which is the 1 the failure reports.
    Outcome r = Run(c.script);
    int last = 0;
    // A script of three lines has three newlines, so the count is also the number of the last
    // line.
    for (const char* p = c.script; *p; ++p) last += *p == '\n';
    // Exit code 1 means an expectation failed; a script refused for its wording would give 2 and
    // never reach the instrument.
    EXPECT_EQ(r.code, 1) << c.name << "\n" << r.output;
    EXPECT_NE(r.output.find(At(last) + c.failure), std::string::npos)
        << c.name << ": wanted line " << last << ": " << c.failure << "\nin:\n"
        << r.output;
    // The number of passed lines differs by case and is left open, but exactly one failure proves
    // that no earlier line failed too.
    EXPECT_NE(r.LastLine().find(" passed, 1 failed"), std::string::npos)
        << c.name << ": only the last line fails\n"
        << r.output;
  }
}

TEST_F(Instruments, WrongInstrumentLinesAreRefusedBeforeAnythingRuns) {
  Outcome r = Run(R"(frames 1
expect sounds nosuch == 1
expect position /A near 1 2
touches begin 1 10 10 move 1 20 20
screen 1920
expect unobscured /A 100%
touches move 7 1 1
expect message /A
rename /A a/b
move /A 1 2 3
)");
  EXPECT_EQ(r.code, 2) << r.output;
  // All nine errors must appear in one run, so checking goes on after the first wrong line.
  for (const std::string& line :
       {At(2) + "error: no sound \"nosuch\" in the build",
        At(3) + "error: expected \"expect position TARGET near X Y Z [R]\"",
        At(4) + "error: touch 1 takes one step per frame",
        At(5) + "error: expected a size like 1920x1080, got \"1920\"",
        At(6) + "error: the share is from 0 to below 1", At(7) + "error: touch 7 is not down",
        At(8) + "error: expected \"expect message TARGET NAME [NAME ...]\"",
        At(9) + "error: an object's name must not be empty or hold '/'",
        At(10) + "error: expected \"move TARGET to X Y Z\""})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\nin:\n" << r.output;
}

}  // namespace

namespace {

using Crashes = scenariotest::Runner;

// The report goes straight to the process's standard output; the death test
// reads standard error, so the child sends one to the other.
TEST_F(Crashes, ACrashIsOneFailureLineWithTheScriptLineTheSignalAndWhereAndItsOwnExitCode) {
  // The crash ends the process, so the statement runs in a child and the parent checks its exit
  // code and its standard error against the pattern. The pattern is a regular expression, hence
  // the escaped dots and brackets. The one passed line is the scene check before the crash; the
  // same check after it never runs, so the totals stay at 1 passed and 1 failed.
  EXPECT_EXIT(
      {
        dup2(2, 1);
        Run("load Board\nexpect scene == Board\ncall /Logic.Crash\nexpect scene == Board\n");
      },
      ::testing::ExitedWithCode(scenario::kCrashExitCode),
      "case\\.txt:3: crashed: SIGSEGV \\(Segmentation fault\\) while running \"call "
      "/Logic\\.Crash\"; backtrace: sftest::ScenarioProbe::Crash < .*\nseed 1\n1 passed, 1 "
      "failed\n");
}

}  // namespace
