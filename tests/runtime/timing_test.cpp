// Delayed calls, timed sequences and physics steps follow game time: they
// wait while the time scale is 0 and end with their object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/task.h"
#include "test_world.h"

namespace {

// Records when its calls arrive, in game time. Both the delayed call and the sequence also raise
// the static counter, which can still be read once the object is destroyed.
class TimedProbe : public eng::Component {
 public:
  std::vector<double> pings;  // game time of each delayed call
  std::vector<double> steps;  // game time after each wait of the sequence
  int fixedSteps = 0;
  static inline int callsEver = 0;  // survives the probe

  void Ping() {
    ++callsEver;
    pings.push_back(eng::World::Current().time());
  }
  void FixedUpdate() override { ++fixedSteps; }
  eng::Task Sequence() {
    co_await eng::WaitSeconds{0.5};
    ++callsEver;
    steps.push_back(eng::World::Current().time());
    co_await eng::WaitSeconds{1};
    ++callsEver;
    steps.push_back(eng::World::Current().time());
  }
  // Registers Ping under the string name that the tests pass to Invoke.
  static void Describe(eng::TypeBuilder<TimedProbe>& t) { t.Method("Ping", &TimedProbe::Ping); }
};
SF_COMPONENT(TimedProbe);

// Sequences that hide an object mid-step, as the menus do. The frame's locals
// note when the frame is freed, so a frame freed under a running step shows.
std::vector<std::string> g_steps;
struct FrameMark {
  ~FrameMark() { g_steps.push_back("frame freed"); }
};

// Its sequences write to the shared g_steps, which each test clears first. The order of the
// entries tells whether a step finished before its frame was freed.
class Hider : public eng::Component {
 public:
  eng::GameObject* target = nullptr;  // the object a step hides

  eng::Task HideAfterAWait() {
    FrameMark mark;
    co_await eng::WaitSeconds{0.1};
    // When the target is this component's own object, the call stops the very sequence that is
    // running. The frame has to outlive the rest of the step, or the next lines would use freed
    // memory.
    target->SetActive(false);
    g_steps.push_back("step ran to its end");
    co_await eng::NextFrame{};
    g_steps.push_back("resumed");
  }
  // Nothing is awaited before the hiding, so it happens inside the StartCoroutine call, while the
  // sequence that made the call is still in the middle of its own step.
  eng::Task HideAtOnce() {
    FrameMark mark;
    target->SetActive(false);
    g_steps.push_back("inner step ran to its end");
    co_await eng::NextFrame{};
    g_steps.push_back("inner resumed");
  }
  // The outer sequence starts one that hides the outer's own object.
  eng::Task StartAHider(Hider* inner) {
    FrameMark mark;
    co_await eng::NextFrame{};
    inner->StartCoroutine(inner->HideAtOnce());
    g_steps.push_back("outer step ran to its end");
    co_await eng::NextFrame{};
    g_steps.push_back("outer resumed");
  }
  eng::Task WaitLong() {
    FrameMark mark;
    co_await eng::WaitSeconds{0.5};
    g_steps.push_back("resumed");
  }
  static void Describe(eng::TypeBuilder<Hider>&) {}
};
SF_COMPONENT(Hider);

// A call can fire only on a frame, so it may come up to one frame after its due time; the tests
// use this as their tolerance.
constexpr double kFrame = 1.0 / 60.0;

class Timing : public ::testing::Test {
 protected:
  void SetUp() override {
    object = t.world.Create("Probe", nullptr);
    probe = object->AddComponent<TimedProbe>();
    t.Frames(1);  // the first frame stands for no time
  }
  sftest::TestWorld t;
  eng::GameObject* object = nullptr;
  TimedProbe* probe = nullptr;
};

TEST_F(Timing, DelayedCallFiresOnceWhenItsGameTimeHasCome) {
  probe->Invoke("Ping", 1.0f);
  // 59 frames make about 0.983 seconds, just short of the delay. Five more reach about 1.067, past
  // it, and a call that repeated on later frames would show as a second entry.
  t.Frames(59);
  EXPECT_TRUE(probe->pings.empty()) << "at " << t.world.time();
  t.Frames(5);
  ASSERT_EQ(probe->pings.size(), 1u);
  EXPECT_NEAR(probe->pings[0], 1.0, kFrame + 1e-9);
}

TEST_F(Timing, DelayedCallAndSequenceWaitWhileTimeStandsStill) {
  probe->Invoke("Ping", 1.0f);
  probe->StartCoroutine(probe->Sequence());
  t.Frames(30);  // half a second passes
  t.world.SetTimeScale(0);
  t.Frames(600);
  EXPECT_TRUE(probe->pings.empty());
  // Thirty frames end right at the first wait of 0.5, so rounding decides whether that step ran
  // before the pause. Both outcomes are accepted.
  EXPECT_LE(probe->steps.size(), 1u);
  t.world.SetTimeScale(1);
  t.Frames(120);
  ASSERT_EQ(probe->pings.size(), 1u);
  EXPECT_NEAR(probe->pings[0], 1.0, kFrame + 1e-9);
  ASSERT_EQ(probe->steps.size(), 2u);
  EXPECT_NEAR(probe->steps[0], 0.5, kFrame + 1e-9);
  EXPECT_NEAR(probe->steps[1], 1.5, kFrame + 1e-9);
  // 30 + 600 + 120 frames make 12.5 seconds of real time, while game time advances by only 2.5.
  EXPECT_GT(t.world.realtime(), 12.0) << "ten seconds of frames passed in the pause";
}

TEST_F(Timing, DelayedCallAndSequenceDieWithTheirObject) {
  probe->Invoke("Ping", 0.5f);
  probe->StartCoroutine(probe->Sequence());
  t.Frames(10);
  eng::Destroy(object);
  // The counter is static because the probe's own vectors must not be read after Destroy. Ten
  // frames are about 0.167 seconds, so neither the call nor the first wait was due yet.
  int before = TimedProbe::callsEver;
  t.Frames(120);
  EXPECT_EQ(TimedProbe::callsEver, before);
  EXPECT_EQ(t.ObjectCount(), 0);
}

TEST_F(Timing, SequenceThatHidesItsOwnObjectEndsItsStepAndNeverResumes) {
  g_steps.clear();
  auto* hider = object->AddComponent<Hider>();
  hider->target = object;
  hider->StartCoroutine(hider->HideAfterAWait());
  t.Frames(30);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"step ran to its end", "frame freed"}));
  object->SetActive(true);
  t.Frames(30);
  EXPECT_EQ(g_steps.size(), 2u) << "a stopped sequence stays stopped";
}

TEST_F(Timing, SequenceStoppedByOneItStartedEndsItsStepAndNeverResumes) {
  g_steps.clear();
  auto* outer = object->AddComponent<Hider>();
  eng::GameObject* other = t.world.Create("Other", nullptr);
  auto* inner = other->AddComponent<Hider>();
  inner->target = object;
  outer->StartCoroutine(outer->StartAHider(inner));
  t.Frames(10);
  // The outer step finishes although its object was hidden during the nested call, and only then
  // is its frame freed. The inner sequence lives on the other object, which stays active, so it
  // resumes on a later frame and ends normally.
  EXPECT_EQ(g_steps,
            (std::vector<std::string>{"inner step ran to its end", "outer step ran to its end",
                                      "frame freed", "inner resumed", "frame freed"}))
      << "the inner sequence goes on; the outer one does not";
}

TEST_F(Timing, SequenceStoppedFromOutsideNeverResumes) {
  g_steps.clear();
  auto* hider = object->AddComponent<Hider>();
  hider->StartCoroutine(hider->WaitLong());
  t.Frames(5);
  object->SetActive(false);
  // The sequence is suspended in its wait here, not running, so its frame is freed within
  // SetActive itself and no further frame is needed.
  EXPECT_EQ(g_steps, (std::vector<std::string>{"frame freed"}));
  object->SetActive(true);
  t.Frames(60);
  EXPECT_EQ(g_steps.size(), 1u);
}

TEST_F(Timing, AHugeTimeScaleSlowsTheGameDownInsteadOfStallingTheFrame) {
  t.world.SetTimeScale(1e20f);
  probe->fixedSteps = 0;
  const double before = t.world.time();
  t.Frames(3);
  EXPECT_GT(probe->fixedSteps, 0);
  // At most 20 physics steps are allowed per frame, so three frames give no more than 60 steps, or
  // 1.2 seconds of game time, however large the scale.
  EXPECT_LE(probe->fixedSteps, 3 * 20);
  EXPECT_NEAR(t.world.time() - before, probe->fixedSteps * 0.02, 1e-6)
      << "game time is what the physics steps covered";
}

TEST_F(Timing, PhysicsStepsFollowGameTime) {
  struct Case {
    float scale;
    int frames;
    int steps;
  };
  // Steps are 0.02 seconds of game time: 60 frames at scale 1, 30 at scale 2 and 120 at scale 0.5
  // each cover one second, hence 50 steps. The cases share one world, so each covers a whole
  // number of steps and leaves no remainder for the next.
  for (Case c : {Case{1, 60, 50}, Case{0, 60, 0}, Case{2, 30, 50}, Case{0.5f, 120, 50}}) {
    t.world.SetTimeScale(c.scale);
    probe->fixedSteps = 0;
    t.Frames(c.frames);
    EXPECT_EQ(probe->fixedSteps, c.steps) << "time scale " << c.scale;
  }
}

}  // namespace
