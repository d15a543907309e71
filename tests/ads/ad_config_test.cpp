// The "ads" settings: fill rules, and bad settings refused with the file,
// the setting and the fault named.
#include <gtest/gtest.h>

#include <map>

#include "adnetworks/ad_config.h"

namespace {

using adnet::FillRule;

// Feeds ParseAdConfig from a map, so a test needs no settings file. The lambda holds the map by
// reference, which is enough because it is used only while the call runs. "game.json" is the name
// that refusals must start with.
adnet::AdConfig Parse(const std::map<std::string, std::string>& settings) {
  return adnet::ParseAdConfig(
      [&](const std::string& path) -> std::optional<std::string> {
        auto it = settings.find(path);
        // An unset path answers nullopt, which keeps "not set" apart from a setting whose text is
        // empty.
        if (it == settings.end()) return std::nullopt;
        return it->second;
      },
      "game.json");
}

TEST(FillRules, GoodOnes) {
  EXPECT_EQ(adnet::ParseFillRule("always").mode, FillRule::Mode::Always);
  EXPECT_EQ(adnet::ParseFillRule("never").mode, FillRule::Mode::Never);
  FillRule every = adnet::ParseFillRule("every 3");
  EXPECT_EQ(every.mode, FillRule::Mode::Every);
  EXPECT_EQ(every.every, 3);
  FillRule chance = adnet::ParseFillRule("chance 0.25");
  EXPECT_EQ(chance.mode, FillRule::Mode::Chance);
  EXPECT_DOUBLE_EQ(chance.chance, 0.25);
}

TEST(FillRules, BadOnesAreRefused) {
  // A count must be a whole number from 1 up, a chance must lie in 0 .. 1, and no extra word may
  // follow a complete rule.
  for (const char* bad : {"", "sometimes", "every", "every 0", "every -2", "every 2.5", "every 2 3",
                          "chance", "chance 1.5", "chance -0.1", "chance x", "always now"})
    EXPECT_THROW(adnet::ParseFillRule(bad), std::invalid_argument) << "\"" << bad << "\"";
}

TEST(AdSettings, AbsentMeansNoNetwork) {
  adnet::AdConfig c = Parse({});
  for (const auto& n : c.networks) EXPECT_FALSE(n.present);
}

TEST(AdSettings, ValuesReachTheirSlots) {
  adnet::AdConfig c = Parse({{"ads.B.present", "true"},
                             {"ads.B.interstitial.fill", "every 2"},
                             {"ads.B.interstitial.loadSeconds", "1.5"},
                             {"ads.D.rewarded.playback", "fails"},
                             {"ads.D.initSeconds", "0"},
                             {"ads.headlessShowSeconds", "0"}});
  // Networks sit in letter order, so B is index 1 and D is index 3.
  const adnet::SlotConfig& b = c.networks[1].slots[adnet::KindIndex(adnet::Kind::Interstitial)];
  EXPECT_TRUE(c.networks[1].present);
  EXPECT_EQ(b.fill.every, 2);
  EXPECT_DOUBLE_EQ(b.loadSeconds, 1.5);
  EXPECT_TRUE(c.networks[3].slots[adnet::KindIndex(adnet::Kind::Rewarded)].playbackFails);
  // Zero is a valid duration here, while -1 is refused in the test below.
  EXPECT_DOUBLE_EQ(c.networks[3].initSeconds, 0);
  EXPECT_DOUBLE_EQ(c.headlessShowSeconds, 0);
}

TEST(AdSettings, BadValuesNameFileSettingAndFault) {
  struct Case {
    const char* path;
    const char* value;
    const char* says;
  };
  // The last two rows carry acceptable values; they fail because the network has no slot of that
  // kind.
  const Case cases[] = {
      {"ads.A.present", "yes", "expected true or false"},
      {"ads.A.banner.loadSeconds", "-1", "number of seconds"},
      {"ads.C.interstitial.showSeconds", "soon", "number of seconds"},
      {"ads.D.video.playback", "maybe", "\"plays\" or \"fails\""},
      {"ads.B.interstitial.fill", "often", "\"every N\""},
      {"ads.B.banner.fill", "always", "network B has no banner ads"},
      {"ads.D.interstitial.loadSeconds", "1", "network D has no interstitial ads"},
  };
  for (const Case& c : cases) {
    // ParseFillRule throws std::invalid_argument, but this catch takes std::runtime_error, so the
    // bad fill row also checks that ParseAdConfig turns one into the other. ADD_FAILURE lets the
    // remaining rows run.
    try {
      Parse({{c.path, c.value}});
      ADD_FAILURE() << c.path << " = " << c.value << " was accepted";
    } catch (const std::runtime_error& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(std::string("game.json: ") + c.path + ": "), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

}  // namespace
