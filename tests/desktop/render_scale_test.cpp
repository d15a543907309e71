#include "runtime/desktop/render_scale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng::desktop {
namespace {

constexpr float kBudget = 16.f;

void Feed(RenderScale& s, double ms, int frames = RenderScale::kWindow) {
  for (int i = 0; i < frames; ++i) s.AddFrame(ms);
}

struct Case {
  const char* name;
  float start;
  double frameMs;
  float expected;
  // A fall needs one window; a rise, or holding on purpose, a whole tail.
  int frames = RenderScale::kTailFrames;
};
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class RenderScaleCases : public ::testing::TestWithParam<Case> {};

TEST_P(RenderScaleCases, SteadyFramesMoveTheScaleOnce) {
  const Case& c = GetParam();
  RenderScale s(c.start, 0.5f, kBudget);
  Feed(s, c.frameMs, c.frames);
  EXPECT_NEAR(s.Scale(), c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    All, RenderScaleCases,
    ::testing::Values(
        // Twice the budget: pixels cost the time, so the side shrinks by
        // sqrt(1/2), with a little to spare.
        Case{"overBudget", 1.f, 32, std::sqrt(0.5f) * 0.97f, RenderScale::kWindow},
        Case{"neverBelowTheFloor", 0.6f, 200, 0.5f, RenderScale::kWindow},
        Case{"wellInsideRises", 0.7f, 8, 0.7f + RenderScale::kStep},
        Case{"neverAboveFull", 0.98f, 8, 1.f},
        // Between 70% and 108% of the budget nothing changes, so a steady
        // frame rate does not see-saw between two sizes; frames a little
        // over it are not yet a tail to step down for.
        Case{"nearTheBudgetHolds", 0.8f, 15, 0.8f}, Case{"justOverHolds", 0.8f, 17, 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderScaleTest, DecidesOnTheMedianSoOneSlowFrameDoesNotBlur) {
  RenderScale s(1.f, 0.5f, kBudget);
  Feed(s, 10, RenderScale::kWindow - 3);
  Feed(s, 120, 3);  // a texture being made, a scene loading
  EXPECT_FLOAT_EQ(s.Scale(), 1.f);
}

TEST(RenderScaleTest, RisesOnlyWhenTheSlowestFramesAreNearTheBudgetToo) {
  // A quick median with a few frames near a missed refresh: the time saved
  // goes to steadier frames, not to resolution.
  RenderScale s(0.5f, 0.5f, kBudget);
  Feed(s, 8, RenderScale::kTailFrames - 1);
  s.AddFrame(kBudget * RenderScale::kRaiseSlowest + 1);
  EXPECT_FLOAT_EQ(s.Scale(), 0.5f);
  Feed(s, 8, RenderScale::kWindow - 1);
  s.AddFrame(kBudget * RenderScale::kRaiseSlowest - 1);
  EXPECT_FLOAT_EQ(s.Scale(), 0.5f + RenderScale::kStep);
}

// One frame in ten over the budget: the slow 1 % is made of such frames, so
// the scale holds, however quick the median.
std::vector<double> Tail(double quickMs, double slowMs, int slowFrames) {
  std::vector<double> frames(RenderScale::kTailFrames, quickMs);
  for (int i = 0; i < slowFrames; ++i) frames[size_t(i) * 7 % frames.size()] = slowMs;
  return frames;
}

TEST(RenderScaleTest, TheSlowerTenthOfTheLastFramesDecides) {
  struct {
    const char* name;
    float start;
    double slowMs;
    int slowFrames;
    float expected;
  } cases[] = {
      {"nine in ten within the budget rise", 0.6f, kBudget * 1.1, 10, 0.6f + RenderScale::kStep},
      {"more than one in ten over the budget hold", 0.6f, kBudget * 1.1, 11, 0.6f},
      {"more than one in ten well past it step down", 0.6f, kBudget * 1.2, 11,
       0.6f - RenderScale::kStep},
      {"but never below the floor", 0.5f, kBudget * 1.2, 30, 0.5f},
  };
  for (const auto& c : cases) {
    RenderScale s(c.start, 0.5f, kBudget);
    for (double ms : Tail(8, c.slowMs, c.slowFrames)) s.AddFrame(ms);
    EXPECT_NEAR(s.Scale(), c.expected, 1e-4f) << c.name;
  }
}

TEST(RenderScaleTest, AChangedScaleIsJudgedOnItsOwnFrames) {
  // Slow frames drawn before a step down say nothing of the smaller view:
  // it waits for a whole tail of its own before moving again.
  RenderScale s(0.8f, 0.5f, kBudget);
  for (double ms : Tail(8, kBudget * 1.2, 20)) s.AddFrame(ms);
  ASSERT_NEAR(s.Scale(), 0.8f - RenderScale::kStep, 1e-4f);
  Feed(s, 8, RenderScale::kTailFrames - 1);
  EXPECT_NEAR(s.Scale(), 0.8f - RenderScale::kStep, 1e-4f);
  s.AddFrame(8);
  EXPECT_NEAR(s.Scale(), 0.8f, 1e-4f);
}

TEST(RenderScaleTest, WaitsForAWholeWindowAndIgnoresPauses) {
  RenderScale s(1.f, 0.5f, kBudget);
  Feed(s, 40, RenderScale::kWindow - 1);
  EXPECT_FLOAT_EQ(s.Scale(), 1.f);
  s.AddFrame(RenderScale::kIgnoreMs + 1);  // the game was in the background
  EXPECT_FLOAT_EQ(s.Scale(), 1.f);
  s.AddFrame(40);
  EXPECT_LT(s.Scale(), 1.f);
}

TEST(RenderScaleTest, WithoutABudgetTheScaleStaysPut) {
  RenderScale s(0.3f, 0.5f, 0);
  Feed(s, 100, 3 * RenderScale::kWindow);
  EXPECT_FLOAT_EQ(s.Scale(), 0.3f) << "a fixed scale may lie below the adaptive floor";
}

TEST(RenderScaleTest, SettlesWhereTheFramesFitTheBudget) {
  // Frames cost 40 ms at full size, in proportion to the pixels.
  RenderScale s(1.f, 0.4f, kBudget);
  for (int window = 0; window < 20; ++window) Feed(s, 40.0 * s.Scale() * s.Scale());
  const double ms = 40.0 * s.Scale() * s.Scale();
  EXPECT_LE(ms, kBudget * 1.08);
  EXPECT_GE(ms, kBudget * 0.7);
}

}  // namespace
}  // namespace eng::desktop
