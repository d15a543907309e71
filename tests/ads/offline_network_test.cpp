// The offline networks answer by their settings: absent networks never
// fill, fills follow their rule, loads take their time, and the scenario
// switches override all of it.
#include <gtest/gtest.h>

#include "ad_world.h"

namespace {

using eng::ads::offline::Kind;

// Requests network B's default location `n` times, showing whatever loaded,
// and returns which of them came on screen ("1" shown, "0" not).
std::string BFills(adtest::AdWorld& w, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    eng::ads::B().CacheInterstitial("Default");
    // A load of zero seconds still needs a frame to finish before the show.
    w.Frames(1);
    size_t before = w.ShownCount();
    eng::ads::B().ShowInterstitial("Default");
    out += w.ShownCount() > before ? '1' : '0';
    w.Frames(1);  // the card (length 0) closes
  }
  return out;
}

// Builds settings with only network B present and puts the rule text in as it is, so it must not
// contain quotes. A card length of 0 lets one frame close each card, which BFills relies on.
std::string WithB(const std::string& fill) {
  return R"({"ads": {"headlessShowSeconds": 0, "B": {"present": true, "interstitial": {"fill": ")" +
         fill + R"(", "loadSeconds": 0}}}})";
}

TEST(OfflineNetworks, FillRulesDecideWhichRequestsFill) {
  struct Case {
    const char* fill;
    const char* pattern;
  };
  // "every 3" fills the third and sixth of six requests. Each case gets its own world, so its
  // requests are counted from the start.
  for (const Case& c : {Case{"always", "111111"}, Case{"never", "000000"},
                        Case{"every 3", "001001"}, Case{"every 1", "111111"}}) {
    adtest::AdWorld w(WithB(c.fill));
    EXPECT_EQ(BFills(w, 6), c.pattern) << c.fill;
  }
}

TEST(OfflineNetworks, ChanceFollowsTheRunsSeed) {
  std::string first, again, other;
  for (auto [seed, out] : {std::pair{7u, &first}, std::pair{7u, &again}, std::pair{8u, &other}}) {
    adtest::AdWorld w(WithB("chance 0.5"));
    // Set after AdWorld's constructor has run its Reset and before the first request is made.
    eng::ads::offline::SetSeed(seed);
    *out = BFills(w, 40);
  }
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  size_t filled = size_t(std::count(first.begin(), first.end(), '1'));
  // Half of 40 requests is 20; anything from 9 to 31 passes, which leaves wide room for chance.
  EXPECT_GT(filled, 8u);
  EXPECT_LT(filled, 32u);
}

TEST(OfflineNetworks, AnAbsentNetworkIsNeverReady) {
  // D is switched off explicitly while the others are simply not mentioned; both count as absent.
  // Five seconds of waiting rule out a load that is merely slow.
  adtest::AdWorld w(R"({"ads": {"ids": {"VideoAdId": "g"}, "D": {"present": false}}})");
  w.CreateFacade();
  w.Seconds(5);
  EXPECT_FALSE(eng::ads::C().IsInterstitialPreloaded());
  EXPECT_FALSE(eng::ads::D().IsSupported());
  EXPECT_FALSE(eng::ads::D().IsReady());
  EXPECT_FALSE(game::BannerAdScript::interstitial->IsLoaded());
  EXPECT_EQ(BFills(w, 2), "00");
}

TEST(OfflineNetworks, LoadsTakeTheirSecondsOfRealTimeAlsoAtTimeScaleZero) {
  adtest::AdWorld w(R"({"ads": {"C": {"present": true, "interstitial": {"loadSeconds": 2}}}})");
  w.world->SetTimeScale(0);
  eng::ads::C().Initialize();
  // 114 frames, short of the two seconds; the next 12 bring the total to 126 frames, or 2.1
  // seconds.
  w.Seconds(1.9);
  EXPECT_FALSE(eng::ads::C().IsInterstitialPreloaded());
  w.Seconds(0.2);
  EXPECT_TRUE(eng::ads::C().IsInterstitialPreloaded());
}

TEST(OfflineNetworks, SwitchesOverrideTheSettings) {
  adtest::AdWorld w(WithB("never"));
  eng::ads::offline::Force('B', Kind::Interstitial, true);
  EXPECT_EQ(BFills(w, 2), "11");
  eng::ads::offline::Force('B', Kind::Interstitial, false);
  EXPECT_EQ(BFills(w, 2), "00");
  // Switches exist only for real slots: B has no banner and there is no network E.
  EXPECT_THROW(eng::ads::offline::Force('B', Kind::Banner, true), std::invalid_argument);
  EXPECT_THROW(eng::ads::offline::Force('E', Kind::Video, true), std::invalid_argument);
}

TEST(OfflineNetworks, ABadSectionLeavesEveryNetworkAbsentAndSaysWhy) {
  // Valid JSON with a wrong value, so the text itself loads and the refusal comes from reading the
  // ads section. It ends up in the log instead of being thrown at the caller.
  adtest::AdWorld w(R"({"ads": {"B": {"present": "sure"}}})");
  EXPECT_EQ(BFills(w, 1), "0");
  EXPECT_TRUE(w.Logged("config/game.json: ads.B.present: expected true or false"));
}

}  // namespace
