// A bare world on the headless backend behind the ad card layer, with the
// ad facade and its glue created in code and the offline networks set up
// from a settings text, so the ad tests need no scene files.
#pragma once

#include <algorithm>
#include <string>

#include "game/ads/adds.h"
#include "game/ads/banner_ad_script.h"
#include "game/ads/video_ad_helper.h"
#include "platform/ad_networks.h"
#include "runtime/adcard/card_layer.h"
#include "runtime/assets/catalogue.h"
#include "runtime/core/settings.h"
#include "runtime/core/world.h"
#include "runtime/headless/headless_backend.h"
#include "runtime/prefs/memory_prefs.h"

namespace adtest {

// Every network present and filling at once; loads take no time and cards
// run two seconds, so tests can look at a card while it is up.
inline const char* kAllReady = R"({"ads": {
  "ids": {"BannerAdId": "t-banner", "InterstitialAdId": "t-inter", "rewardBasedVideo": "t-rew",
          "VideoAdId": "t-game"},
  "A": {"present": true, "banner": {"loadSeconds": 0}, "interstitial": {"loadSeconds": 0, "showSeconds": 2},
        "rewarded": {"loadSeconds": 0, "showSeconds": 2}},
  "B": {"present": true, "interstitial": {"loadSeconds": 0, "showSeconds": 2}},
  "C": {"present": true, "interstitial": {"loadSeconds": 0, "showSeconds": 2}},
  "D": {"present": true, "initSeconds": 0, "video": {"loadSeconds": 0, "showSeconds": 2},
        "rewarded": {"loadSeconds": 0, "showSeconds": 2}}
}})";

struct AdWorld {
  explicit AdWorld(const std::string& settings = kAllReady) {
    eng::LoadSettingsText(settings, "test settings");
    eng::ads::offline::Reset();
    game::BannerAdScript::bannerView.reset();
    game::BannerAdScript::interstitial.reset();
    game::BannerAdScript::reward = nullptr;
    eng::SetPrefs(&prefs);
    auto device = std::make_unique<eng::HeadlessBackend>(1280, 800);
    headless = device.get();
    layer = new eng::adcard::CardLayer(std::move(device));
    backendOwner.reset(layer);
    world = std::make_unique<eng::World>(*layer, assets);
    world->journal().recordHistory = true;  // the tests read the log
  }
  ~AdWorld() {
    world.reset();
    eng::SetPrefs(nullptr);
    eng::ads::offline::Reset();
    game::BannerAdScript::bannerView.reset();
    game::BannerAdScript::interstitial.reset();
  }

  // The splash scene's ad objects.
  void CreateFacade() {
    eng::GameObject* ads = world->Create("Ads", nullptr);
    facade = ads->AddComponent<game::Adds>();
    helper = ads->AddComponent<game::VideoAdHelper>();
    glue = world->Create("BannerAds", nullptr)->AddComponent<game::BannerAdScript>();
    Frames(2);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame();
  }
  void Seconds(double s) { Frames(int(s * 60 + 0.5)); }

  bool Logged(const std::string& text) const {
    const auto& logs = world->journal().logs;
    return std::any_of(logs.begin(), logs.end(),
                       [&](const auto& l) { return l.second.find(text) != std::string::npos; });
  }
  size_t ShownCount() const { return eng::ads::offline::Shown().size(); }
  // "A interstitial" for the last ad that came on screen, "" for none.
  std::string LastShown() const {
    const auto& shown = eng::ads::offline::Shown();
    if (shown.empty()) return "";
    return std::string(1, shown.back().network) + " " +
           eng::ads::offline::KindName(shown.back().kind);
  }
  int Pak() const { return prefs.GetInt("PAK"); }

  eng::MemoryPrefStore prefs;
  eng::AssetCatalogue assets;
  eng::HeadlessBackend* headless = nullptr;
  eng::adcard::CardLayer* layer = nullptr;
  std::unique_ptr<eng::Backend> backendOwner;
  std::unique_ptr<eng::World> world;
  game::Adds* facade = nullptr;
  game::VideoAdHelper* helper = nullptr;
  game::BannerAdScript* glue = nullptr;
};

}  // namespace adtest
