/*
 * Synthesizes sounds and judges them by measuring their samples: peak, length, zero crossings,
 * energy and the jumps between neighbours. Desc builds the input with a fixed seed, and the effect
 * recipes go through one parameterized test, while music, whose length is rounded to whole
 * phrases, has its own. The comparison of guns reads the shipped sound file instead, so an edit to
 * that data can fail it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "runtime/assets/catalogue.h"
#include "runtime/assets/synth.h"

namespace eng {
namespace {

SoundDesc Desc(const std::string& recipe, float seconds, float frequency = 440) {
  SoundDesc d;
  d.name = recipe;
  d.recipe = recipe;
  d.seconds = seconds;
  d.frequency = frequency;
  d.seed = 7;
  return d;
}

int Peak(const SoundClip& c) {
  int p = 0;
  for (int16_t s : c.samples) p = std::max(p, std::abs(int(s)));
  return p;
}

class EveryRecipe : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryRecipe, IsAudibleOfTheAskedLengthAndRepeatable) {
  const std::string recipe = GetParam();
  SoundDesc d = Desc(recipe, 0.4f, 200);
  SoundClip a = Synthesize(d);
  EXPECT_EQ(a.rate, 22050);
  // The length is rounded to the nearest sample: 0.4 s at 22050 Hz is 8820.
  EXPECT_EQ(a.samples.size(), size_t(0.4 * 22050 + 0.5));
  EXPECT_GT(Peak(a), 20000);  // levelled to just under full scale
  EXPECT_EQ(Synthesize(d).samples, a.samples);
  // Never a click at the end: the last samples fade to (almost) nothing.
  EXPECT_LT(std::abs(int(a.samples.back())), 400);
}

// Taken from the recipe list itself, so a new effect is tested without a change here.
std::vector<std::string> EffectRecipes() {  // music has its own tests below
  auto names = RecipeNames();
  names.erase(std::remove(names.begin(), names.end(), "music"), names.end());
  return names;
}
INSTANTIATE_TEST_SUITE_P(Synth, EveryRecipe, ::testing::ValuesIn(EffectRecipes()));

TEST(Synth, SeedAndVolumeChangeTheSound) {
  SoundDesc d = Desc("shot", 0.3f);
  SoundClip a = Synthesize(d);
  d.seed = 8;
  EXPECT_NE(Synthesize(d).samples, a.samples);
  // The seed is put back so that volume is the only difference from the first clip.
  d.seed = 7;
  d.volume = 0.5f;
  EXPECT_NEAR(Peak(Synthesize(d)), Peak(a) / 2, 2);
  d.volume = 0;
  EXPECT_EQ(Peak(Synthesize(d)), 0);
}

TEST(Synth, UnknownRecipeIsRefused) {
  EXPECT_THROW(Synthesize(Desc("kazoo", 0.1f)), std::runtime_error);
  EXPECT_EQ(RecipeParams("kazoo"), nullptr);
  ASSERT_NE(RecipeParams("shot"), nullptr);
}

// Two numbers that tell gunshots apart by ear: brightness (zero crossings in
// the first 60 ms) and how long the sound rings (time to 90 % of energy).
struct Character {
  float crossings;
  float ring;
};
Character Measure(const SoundClip& c) {
  // 60 ms at 22050 Hz is 1323 samples; a shorter clip is used whole. A sample of zero counts as
  // positive when signs are compared.
  size_t n = std::min(c.samples.size(), size_t(0.06 * c.rate)), zc = 0;
  for (size_t i = 1; i < n; ++i) zc += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
  double total = 0, run = 0;
  for (int16_t s : c.samples) total += double(s) * s;
  size_t i = 0;
  // Energy is the sum of squares, kept in a double because a few full-scale squares would already
  // overflow a 32-bit int. A silent clip stops at once and has a ring of 0.
  for (; i < c.samples.size() && run < 0.9 * total; ++i) run += double(c.samples[i]) * c.samples[i];
  return {float(zc) / float(n), float(i) / float(c.rate)};
}

TEST(Synth, EachGunSoundsDifferent) {
  AssetCatalogue cat;
  cat.LoadFile(SF_ASSETS_DIR "/sounds.json");
  const std::vector<std::string> guns = {"mp5_fire",     "m4_fire",     "ak47_fire",
                                         "shotgun_fire", "sniper_fire", "enemy_fire"};
  std::vector<Character> ch;
  for (const auto& g : guns) {
    ASSERT_TRUE(cat.Clip(g)) << g;
    ch.push_back(Measure(*cat.Clip(g)));
  }
  for (size_t a = 0; a < guns.size(); ++a)
    for (size_t b = a + 1; b < guns.size(); ++b) {
      // Differences are relative to the larger value: 0.20 against 0.25 gives 0.2. A pair passes
      // when either measure differs by more than 0.15, so guns may share one of them.
      float dz =
          std::fabs(ch[a].crossings - ch[b].crossings) / std::max(ch[a].crossings, ch[b].crossings);
      float dr = std::fabs(ch[a].ring - ch[b].ring) / std::max(ch[a].ring, ch[b].ring);
      EXPECT_GT(std::max(dz, dr), 0.15f) << guns[a] << " vs " << guns[b];
    }
}

class MusicLoop : public ::testing::TestWithParam<float> {};

TEST_P(MusicLoop, IsWholeBarsLongAndJoinsWithoutAJump) {
  SoundDesc d = Desc("music", 20);
  d.params["mood"] = GetParam();
  d.params["tempo"] = 120;
  SoundClip c = Synthesize(d);
  // 120 bpm: a bar is 2 s; 20 s asked rounds to 10 bars, then to whole phrases of 4.
  const double seconds = c.seconds();
  EXPECT_NEAR(seconds, 24.0, 1e-3);
  ASSERT_GT(c.samples.size(), 1000u);
  std::vector<int> steps;
  for (size_t i = 1; i < c.samples.size(); ++i)
    steps.push_back(std::abs(c.samples[i] - c.samples[i - 1]));
  // Puts the 99th percentile in its place without a full sort. The jump from the last sample back
  // to the first may be no larger than that, so the loop point does not stand out from the music's
  // own steps.
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  const int p99 = steps[steps.size() * 99 / 100];
  EXPECT_LE(std::abs(c.samples.front() - c.samples.back()), p99);
  // Music all the way through: no silent second anywhere.
  for (size_t s = 0; s + c.rate <= c.samples.size(); s += size_t(c.rate)) {
    // The level of each whole second is its root mean square; a remainder shorter than a second is
    // not measured.
    double e = 0;
    for (size_t i = s; i < s + size_t(c.rate); ++i) e += double(c.samples[i]) * c.samples[i];
    EXPECT_GT(std::sqrt(e / c.rate), 800) << "second " << s / c.rate;
  }
}

INSTANTIATE_TEST_SUITE_P(Synth, MusicLoop, ::testing::Values(0.f, 1.f));

TEST(Synth, MusicMoodsDiffer) {
  // tense is a copy of calm, seed included, so only the mood differs.
  SoundDesc calm = Desc("music", 16), tense = calm;
  calm.params = {{"mood", 0}, {"tempo", 120}};
  tense.params = {{"mood", 1}, {"tempo", 120}};
  EXPECT_NE(Synthesize(calm).samples, Synthesize(tense).samples);
}

}  // namespace
}  // namespace eng
