/*
 * Checks the way from a placement text to a plan: ParseThreadPlacement turns comma-separated words
 * into a ThreadPlacement, and PlanThreadPlacement combines it with a CPU list, the main thread's
 * id and a thread list into settings for the threads concerned. The lists are made up, so the
 * plans can be checked without the machine's own threads. Parse and ByThread wrap the two steps so
 * that tests can look settings up by thread id.
 */
#include "runtime/desktop/thread_placement.h"

#include <gtest/gtest.h>

#include <map>

namespace eng::desktop {
namespace {

constexpr int kMain = 100;

// The game's threads as the kernel lists them: not in raster order, with
// the sound device's thread among them.
const std::vector<ThreadEntry> kThreads = {
    {kMain, "strikeforce"}, {103, "llvmpipe-1"}, {101, "SDLAudioP2"}, {102, "llvmpipe-0"}};

// For texts that must be accepted: a refusal is recorded with its reason, and the empty placement
// returned lets the test go on without reading a missing value.
ThreadPlacement Parse(const char* text) {
  std::string error;
  auto p = ParseThreadPlacement(text, &error);
  EXPECT_TRUE(p) << text << ": " << error;
  return p.value_or(ThreadPlacement{});
}

// Keyed by thread id, so the checks do not depend on the plan's order. emplace refuses a second
// entry for a thread, which the map would otherwise hide.
std::map<int, ThreadSetting> ByThread(const std::vector<ThreadSetting>& plan) {
  std::map<int, ThreadSetting> m;
  for (const auto& s : plan) EXPECT_TRUE(m.emplace(s.tid, s).second) << "thread twice: " << s.tid;
  return m;
}

TEST(ThreadPlacement, WordsCombine) {
  const ThreadPlacement p = Parse("pair,batch,main-slice=500");
  EXPECT_TRUE(p.spreadRaster && p.mainOnFirst && p.batchRaster);
  EXPECT_FALSE(p.batchMain);
  EXPECT_EQ(p.mainSliceUs, 500);
  EXPECT_TRUE(Parse("off").Empty());
  EXPECT_TRUE(Parse("main-batch").batchMain);
}

TEST(ThreadPlacement, RefusesWhatItDoesNotKnowAndNamesIt) {
  struct Case {
    const char* text;
    const char* named;
  };
  // Unknown and empty words (a trailing comma leaves one), numbers that are missing, out of range
  // or carry a unit, and words that exclude each other. The error must quote the part at fault,
  // not just fail.
  for (const Case& c :
       {Case{"pair,bach", "\"bach\""}, Case{"", "\"\""}, Case{"spread,", "\"\""},
        Case{"main-slice=50", "main-slice=50"}, Case{"main-slice=", "main-slice="},
        Case{"main-slice=2ms", "main-slice=2ms"}, Case{"off,pair", "\"off\""},
        Case{"main-batch,main-slice=500", "main-batch and main-slice"},
        Case{"raster-nice=0", "raster-nice=0"}, Case{"raster-nice=20", "raster-nice=20"},
        Case{"raster-nice=-1", "raster-nice=-1"}, Case{"raster-nice=", "raster-nice="},
        Case{"pair,pair-last", "pair and pair-last"}}) {
    std::string error;
    EXPECT_FALSE(ParseThreadPlacement(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.named), std::string::npos) << c.text << ": " << error;
  }
}

TEST(ThreadPlacement, KnowsTheRasterThreadsByName) {
  EXPECT_EQ(RasterThreadNumber("llvmpipe-0"), 0);
  EXPECT_EQ(RasterThreadNumber("llvmpipe-12"), 12);
  // Everything after the dash must be digits, and at least one.
  for (const char* other : {"llvmpipe-", "llvmpipe-1a", "llvmpipe--1", "strikeforce", "llvmpipe"})
    EXPECT_FALSE(RasterThreadNumber(other)) << other;
}

TEST(ThreadPlacement, PairPutsTheMainThreadBesideTheFirstRasterThread) {
  // The CPUs come as 11, 10 and llvmpipe-1 is listed before llvmpipe-0, yet llvmpipe-0 gets CPU
  // 10: both are taken in ascending order, not as listed.
  const auto plan = ByThread(PlanThreadPlacement(Parse("pair"), {11, 10}, kMain, kThreads));
  // The main thread and two raster threads; the audio thread 101 gets no setting.
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan.at(kMain).cpus, std::vector<int>{10});
  EXPECT_EQ(plan.at(102).cpus, std::vector<int>{10});
  EXPECT_EQ(plan.at(103).cpus, std::vector<int>{11});
  for (const auto& [tid, s] : plan) EXPECT_FALSE(s.batch);
}

TEST(ThreadPlacement, PairLastLeavesTheFirstRasterThreadAlone) {
  const auto plan =
      ByThread(PlanThreadPlacement(Parse("pair-last,raster-nice=3"), {11, 10}, kMain, kThreads));
  ASSERT_EQ(plan.size(), 3u);
  // The last of the two CPUs is 11, so the main thread shares it with llvmpipe-1 and llvmpipe-0
  // has 10 to itself.
  EXPECT_EQ(plan.at(kMain).cpus, std::vector<int>{11});
  EXPECT_EQ(plan.at(102).cpus, std::vector<int>{10});
  EXPECT_EQ(plan.at(103).cpus, std::vector<int>{11});
  // The nice value is the raster threads' only: the main thread keeps its own.
  EXPECT_EQ(plan.at(kMain).nice, 0);
  EXPECT_EQ(plan.at(102).nice, 3);
  EXPECT_EQ(plan.at(103).nice, 3);
}

TEST(ThreadPlacement, SpreadWrapsAndLeavesTheMainThreadFree) {
  std::vector<ThreadEntry> threads = kThreads;
  threads.push_back({104, "llvmpipe-3"});  // a gap in the numbers
  const auto plan = ByThread(PlanThreadPlacement(Parse("spread"), {2, 3}, kMain, threads));
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan.at(102).cpus, std::vector<int>{2});
  EXPECT_EQ(plan.at(103).cpus, std::vector<int>{3});
  // CPUs go by rank among the raster threads, not by the number in the name: llvmpipe-3 is third,
  // index 2, and 2 % 2 = 0 gives CPU 2, where 3 % 2 = 1 would give CPU 3.
  EXPECT_EQ(plan.at(104).cpus, std::vector<int>{2});
}

TEST(ThreadPlacement, SchedulerSettingsGoToTheirThreadsOnly) {
  auto plan = ByThread(PlanThreadPlacement(Parse("batch"), {0, 1}, kMain, kThreads));
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_TRUE(plan.at(102).batch && plan.at(103).batch);
  // No placement word was given, so the CPU list stays empty.
  EXPECT_TRUE(plan.at(102).cpus.empty());

  plan = ByThread(PlanThreadPlacement(Parse("raster-nice=2"), {0, 1}, kMain, kThreads));
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_EQ(plan.at(102).nice, 2);
  EXPECT_TRUE(plan.at(102).cpus.empty() && !plan.at(102).batch);

  plan = ByThread(PlanThreadPlacement(Parse("main-slice=700"), {0, 1}, kMain, kThreads));
  ASSERT_EQ(plan.size(), 1u);
  EXPECT_EQ(plan.at(kMain).sliceUs, 700);
  EXPECT_TRUE(plan.at(kMain).cpus.empty());

  plan = ByThread(PlanThreadPlacement(Parse("spread,raster-slice=400,main-slice=900"), {0, 1},
                                      kMain, kThreads));
  // Spread alone gives the main thread no entry; its slice brings it in as the third.
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan.at(kMain).sliceUs, 900);
  EXPECT_EQ(plan.at(102).sliceUs, 400);
  EXPECT_EQ(plan.at(103).sliceUs, 400);
}

TEST(ThreadPlacement, ByDefaultOnlyTwoCoresAreTouched) {
  for (size_t cpus : {1u, 3u, 4u, 8u}) EXPECT_TRUE(DefaultThreadPlacement(cpus).Empty()) << cpus;
  const ThreadPlacement two = DefaultThreadPlacement(2);
  EXPECT_TRUE(two.spreadRaster);
  EXPECT_FALSE(two.mainOnFirst || two.mainOnLast || two.batchRaster || two.batchMain ||
               two.mainSliceUs || two.rasterNice || two.rasterSliceUs);
}

TEST(ThreadPlacement, NothingWithoutTwoCpusOrRasterThreads) {
  const ThreadPlacement pair = Parse("pair,batch");
  // Batch needs no choice of CPU, yet it is dropped too when there is only one.
  EXPECT_TRUE(PlanThreadPlacement(pair, {5}, kMain, kThreads).empty());
  // The same CPU listed twice counts once.
  EXPECT_TRUE(PlanThreadPlacement(pair, {5, 5}, kMain, kThreads).empty());
  EXPECT_TRUE(PlanThreadPlacement(pair, {}, kMain, kThreads).empty());
  // Without raster threads even the main thread is left out of the plan.
  EXPECT_TRUE(PlanThreadPlacement(pair, {0, 1}, kMain, {{kMain, "strikeforce"}, {7, "SDLAudioP2"}})
                  .empty());
  EXPECT_TRUE(PlanThreadPlacement(Parse("off"), {0, 1}, kMain, kThreads).empty());
}

}  // namespace
}  // namespace eng::desktop
