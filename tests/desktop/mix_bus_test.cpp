// The channel sum with its limiter: quiet mixes pass as they are, loud ones
// are held under -1 dBFS without ever reaching the end of the range.
#include "runtime/desktop/mix_bus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using eng::desktop::MixBus;

int Peak(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(int(v)));
  return p;
}

TEST(MixBus, AQuietMixIsTheSumOfItsChannelsWithVolumeAndPan) {
  MixBus bus(2, 44100);
  bus.SetGain(0, 0.5f, 0.5f);
  bus.SetGain(1, 0.f, 1.f);  // panned hard right
  const std::vector<int16_t> a(8, 1000), b(8, 2000);
  bus.Add(0, a.data(), a.size());
  bus.Add(1, b.data(), b.size());
  std::vector<int16_t> out(8, 0);
  bus.Finish(out.data(), out.size());
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(out[i], i % 2 == 0 ? 500 : 2500) << i;
  // the next callback starts from silence
  bus.Finish(out.data(), out.size());
  EXPECT_EQ(Peak(out), 0);
}

TEST(MixBus, PiecesOfOneChannelFollowEachOther) {
  MixBus bus(2, 44100);
  const std::vector<int16_t> tail(4, 100), head(4, 300);  // a loop wrapping
  bus.Add(3, tail.data(), tail.size());
  bus.Add(3, head.data(), head.size());
  std::vector<int16_t> out(8, 0);
  bus.Finish(out.data(), out.size());
  EXPECT_EQ(out[3], 100);
  EXPECT_EQ(out[4], 300);
}

TEST(MixBus, AFirefightIsHeldUnderTheCeilingAndTheGainComesBack) {
  const int rate = 1000;
  MixBus bus(2, rate, 0.25f);
  std::vector<int16_t> loud(200);
  for (size_t i = 0; i < loud.size(); ++i) loud[i] = int16_t(i % 4 < 2 ? 30000 : -30000);
  for (int ch = 0; ch < 8; ++ch) bus.Add(ch, loud.data(), loud.size());
  std::vector<int16_t> out(loud.size());
  bus.Finish(out.data(), out.size());
  EXPECT_LE(Peak(out), int(MixBus::kCeiling));
  EXPECT_GT(Peak(out), int(MixBus::kCeiling) - 2);
  EXPECT_LT(bus.gain(), 0.2f);
  // silence for longer than the release: full gain again
  std::vector<int16_t> quiet(2 * rate / 2, 0);
  bus.Finish(quiet.data(), quiet.size());
  EXPECT_FLOAT_EQ(bus.gain(), 1.f);
}

}  // namespace
