/*
 * Routes each advertising call to one of four networks and falls back to another where a chain is
 * written for it. Network A is reached through BannerAdScript::instance, while B, C and D are
 * called directly. Awake publishes the static instance and loads the ids, which must happen before
 * Start passes them to the networks. Results of the rewarded placement come back through a
 * callback to HandleShowResult, which finds this object through the same static instance.
 */
#include "game/ads/adds.h"

#include "game/ads/add_ids.h"
#include "game/ads/banner_ad_script.h"
#include "game/launch.h"

namespace game {

namespace {
constexpr const char* kRewardedPlacement = "rewardedVideo";
using eng::ads::BannerPosition;
}  // namespace

void Adds::Awake() {
  instance = this;
  AddIds::Load();
  eng::ads::offline::SetSeed(CurrentLaunch().seed);
}

void Adds::Start() {
  eng::DontDestroyOnLoad(gameObject());
  if (BannerAdScript::instance) BannerAdScript::instance->RequestInterstitial();
  eng::ads::C().Initialize();
  eng::ads::C().SetSdkKey(AddIds::preloadAndroidID);
  eng::ads::NetworkB& b = eng::ads::B();
  b.CacheInterstitial(b.DefaultLocation());
  b.SetAppIdAndSignature(AddIds::cacheAppIdAndroid, AddIds::cacheAppSignatureAndroid);
  b.CacheInterstitial(b.DefaultLocation());
}

// The world ends without destroying its objects one by one.
Adds::~Adds() {
  // Clears the pointer only if it still names this object, because Awake of a newer Adds
  // overwrites it without a check.
  if (instance == this) instance = nullptr;
}

void Adds::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// The six public wrappers below fix the position so that each can be bound by name without an
// argument. Without a BannerAdScript the call does nothing.
void Adds::Banner(BannerPosition position) {
  if (BannerAdScript::instance) BannerAdScript::instance->ShowBanner(position);
}
void Adds::BannerTopLeft() {
  Banner(BannerPosition::TopLeft);
}
void Adds::BannerTopRight() {
  Banner(BannerPosition::TopRight);
}
void Adds::BannerTopCenter() {
  Banner(BannerPosition::TopCenter);
}
void Adds::BannerBottomLeft() {
  Banner(BannerPosition::BottomLeft);
}
void Adds::BannerBottomRight() {
  Banner(BannerPosition::BottomRight);
}
void Adds::BannerBottomCenter() {
  Banner(BannerPosition::BottomCenter);
}

void Adds::HideBannerAd() {
  if (BannerAdScript::instance) BannerAdScript::instance->HideBanner();
}

// With the glue present, it decides: it shows network A's interstitial if loaded and otherwise
// calls back into ShowCachedInterstitial. That method never returns to the glue, so the two cannot
// loop.
void Adds::ShowInterstitialAd() {
  if (BannerAdScript::instance)
    BannerAdScript::instance->ShowInterstitial();
  else
    ShowCachedInterstitial();
}

// Shows network B's interstitial, then asks at once for the next one so that a later call can find
// it cached.
void Adds::ShowCachedInterstitial() {
  eng::ads::NetworkB& b = eng::ads::B();
  b.ShowInterstitial(b.DefaultLocation());
  b.CacheInterstitial(b.DefaultLocation());
}

// The callback captures nothing and looks up the instance when the result arrives, so a result
// that comes after this object is gone is dropped.
void Adds::ShowRewardedPlacement() {
  eng::ads::ShowOptions options;
  options.resultCallback = [](eng::ads::ShowResult r) {
    if (instance) instance->HandleShowResult(r);
  };
  eng::ads::D().Show(kRewardedPlacement, options);
}

// Each chain tries each of its two networks once; with neither ready the
// call shows nothing.
void Adds::ShowPreloadedInterstitial() {
  if (eng::ads::C().IsInterstitialPreloaded())
    eng::ads::C().ShowInterstitial();
  else if (eng::ads::D().IsReady(kRewardedPlacement))
    ShowRewardedPlacement();
}

// The reverse order of ShowPreloadedInterstitial: D's rewarded placement first, then C.
// BannerAdScript::ShowRewardBasedVideo also lands here when network A has no video loaded.
void Adds::RewardVideo() {
  if (eng::ads::D().IsReady(kRewardedPlacement))
    ShowRewardedPlacement();
  else if (eng::ads::C().IsInterstitialPreloaded())
    eng::ads::C().ShowInterstitial();
}

// Passes no result callback, so the outcome of this video does not reach HandleShowResult. If D is
// not ready, the chain goes on to A and then B.
void Adds::ShowVideoAd() {
  if (eng::ads::D().IsReady())
    eng::ads::D().Show("", {});
  else
    ShowInterstitialAd();
}

void Adds::LogAnalytics() {}

// No reward is granted anywhere; the result is only logged.
void Adds::HandleShowResult(eng::ads::ShowResult result) {
  switch (result) {
    case eng::ads::ShowResult::Finished:
      eng::app::Log("The ad was successfully shown.");
      break;
    case eng::ads::ShowResult::Skipped:
      eng::app::LogWarning("The ad was skipped before reaching the end.");
      break;
    case eng::ads::ShowResult::Failed:
      eng::app::LogWarning("The ad failed to be shown.");
      break;
  }
}

// For bound buttons and scenarios: 0 failed, 1 skipped, 2 finished.
void Adds::HandleShowResultCode(int result) {
  // The range is checked before the cast, so -1 or 3 is ignored without a log line. The cast
  // relies on the enum keeping the order given above.
  if (result >= 0 && result <= 2) HandleShowResult(static_cast<eng::ads::ShowResult>(result));
}

// The bound name "HandleShowResult" leads to HandleShowResultCode, since a binding passes a plain
// int and not the enum.
void Adds::Describe(eng::TypeBuilder<Adds>& t) {
  t.Method("BannerTopLeft", &Adds::BannerTopLeft)
      .Method("BannerTopRight", &Adds::BannerTopRight)
      .Method("BannerTopCenter", &Adds::BannerTopCenter)
      .Method("BannerBottomLeft", &Adds::BannerBottomLeft)
      .Method("BannerBottomRight", &Adds::BannerBottomRight)
      .Method("BannerBottomCenter", &Adds::BannerBottomCenter)
      .Method("HideBannerAd", &Adds::HideBannerAd)
      .Method("ShowInterstitialAd", &Adds::ShowInterstitialAd)
      .Method("ShowCachedInterstitial", &Adds::ShowCachedInterstitial)
      .Method("ShowPreloadedInterstitial", &Adds::ShowPreloadedInterstitial)
      .Method("RewardVideo", &Adds::RewardVideo)
      .Method("ShowVideoAd", &Adds::ShowVideoAd)
      .Method("LogAnalytics", &Adds::LogAnalytics)
      .Method("HandleShowResult", &Adds::HandleShowResultCode);
}
SF_COMPONENT(Adds);

}  // namespace game
