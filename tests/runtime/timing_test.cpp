// Delayed calls, timed sequences and physics steps follow game time: they
// wait while the time scale is 0 and end with their object.
#include <gtest/gtest.h>

#include <vector>

#include "platform/component.h"
#include "platform/task.h"
#include "test_world.h"

namespace {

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
  static void Describe(eng::TypeBuilder<TimedProbe>& t) { t.Method("Ping", &TimedProbe::Ping); }
};
SF_COMPONENT(TimedProbe);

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
  EXPECT_LE(probe->steps.size(), 1u);
  t.world.SetTimeScale(1);
  t.Frames(120);
  ASSERT_EQ(probe->pings.size(), 1u);
  EXPECT_NEAR(probe->pings[0], 1.0, kFrame + 1e-9);
  ASSERT_EQ(probe->steps.size(), 2u);
  EXPECT_NEAR(probe->steps[0], 0.5, kFrame + 1e-9);
  EXPECT_NEAR(probe->steps[1], 1.5, kFrame + 1e-9);
  EXPECT_GT(t.world.realtime(), 12.0) << "ten seconds of frames passed in the pause";
}

TEST_F(Timing, DelayedCallAndSequenceDieWithTheirObject) {
  probe->Invoke("Ping", 0.5f);
  probe->StartCoroutine(probe->Sequence());
  t.Frames(10);
  eng::Destroy(object);
  int before = TimedProbe::callsEver;
  t.Frames(120);
  EXPECT_EQ(TimedProbe::callsEver, before);
  EXPECT_EQ(t.ObjectCount(), 0);
}

TEST_F(Timing, PhysicsStepsFollowGameTime) {
  struct Case {
    float scale;
    int frames;
    int steps;
  };
  for (Case c : {Case{1, 60, 50}, Case{0, 60, 0}, Case{2, 30, 50}, Case{0.5f, 120, 50}}) {
    t.world.SetTimeScale(c.scale);
    probe->fixedSteps = 0;
    t.Frames(c.frames);
    EXPECT_EQ(probe->fixedSteps, c.steps) << "time scale " << c.scale;
  }
}

}  // namespace
