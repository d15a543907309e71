/*
 * Runs network A's banner, interstitial and rewarded video for the object held in the static
 * instance. Awake settles which object that is, Start requests the first interstitial, and Update
 * delivers network events, which come back through the instance to the logging handlers. An
 * interstitial is replaced by a new request as soon as it is shown. When A has nothing loaded, the
 * show calls pass on to Adds, which tries other networks.
 */
#include "game/ads/banner_ad_script.h"

#include "game/ads/add_ids.h"
#include "game/ads/adds.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {
constexpr const char* kRewardedKeyword = "game";
constexpr const char* kSimulatorDevice = "SIMULATOR";
}  // namespace

void BannerAdScript::Awake() {
  if (instance && instance != this) {
    // The flag keeps Start and Update of the extra object idle should they still run before it is
    // gone. Without it, Start would replace the shared interstitial and reset the banner flag of
    // the survivor.
    duplicate_ = true;
    eng::Destroy(gameObject());
    return;
  }
  eng::DontDestroyOnLoad(gameObject());
  instance = this;
}

void BannerAdScript::Start() {
  if (duplicate_) return;
  RequestInterstitial();
  // Points at the network's own object; this class does not own it and never frees it.
  reward = &eng::ads::A().RewardedVideoInstance();
  // The flag is a stored preference, whereas bannerView lives in memory only, so a 1 left from
  // before would describe a banner this run has not made.
  SetPref(keys::kBannerShown, 0);
}

// The networks hand their events to the game on the main loop, here.
void BannerAdScript::Update() {
  if (!duplicate_) eng::ads::DeliverCallbacks();
}

// The world ends without destroying its objects one by one.
BannerAdScript::~BannerAdScript() {
  // The comparison matters for a duplicate: its removal must leave the survivor's pointer in
  // place.
  if (instance == this) instance = nullptr;
}

void BannerAdScript::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Each call makes a new interstitial and drops this class's hold on the previous one, so the
// handlers have to be attached anew every time.
void BannerAdScript::RequestInterstitial() {
  interstitial = eng::ads::A().CreateInterstitial(AddIds::InterstitialAdId);
  interstitial->LoadAd(eng::ads::AdRequest::Builder().Build());
  // The handlers reach the glue through `instance`, so an interstitial that
  // outlives its glue logs nothing.
  interstitial->OnAdOpening([](eng::ads::Interstitial& s) {
    if (instance) instance->HandleOnAdOpening(s);
  });
  interstitial->OnAdLoaded([](eng::ads::Interstitial& s) {
    if (instance) instance->HandleOnAdLoaded(s);
  });
  interstitial->OnAdLeavingApplication([](eng::ads::Interstitial& s) {
    if (instance) instance->HandleOnAdLeavingApplication(s);
  });
  interstitial->OnAdClosed([](eng::ads::Interstitial& s) {
    if (instance) instance->HandleOnAdClosed(s);
  });
  interstitial->OnAdFailedToLoad([](eng::ads::Interstitial& s, const std::string& message) {
    if (instance) instance->HandleOnAdFailedToLoad(s, message);
  });
}

// The next request follows Show at once, so from then on `interstitial` names the coming ad and
// not the one on screen. The fallback shows network B's cached ad, or nothing if there is no Adds.
void BannerAdScript::ShowInterstitial() {
  if (interstitial && interstitial->IsLoaded()) {
    interstitial->Show();
    RequestInterstitial();
    return;
  }
  if (Adds::instance) Adds::instance->ShowCachedInterstitial();
}

void BannerAdScript::ShowBanner(eng::ads::BannerPosition position) {
  // A banner already up is hidden before bannerView is overwritten, as the old handle is lost
  // after that. Going from top left to bottom right thus hides the first, makes the second and
  // ends with the flag at 1.
  if (GetPref(keys::kBannerShown) == 1) {
    HideBanner();
    SetPref(keys::kBannerShown, 1);
  }
  bannerView =
      eng::ads::A().CreateBanner(AddIds::BannerAdId, eng::ads::AdSize::StandardBanner(), position);
  bannerView->LoadAd(eng::ads::AdRequest::Builder().Build());
  bannerView->Show();
  SetPref(keys::kBannerShown, 1);
}

void BannerAdScript::HideBanner() {
  if (GetPref(keys::kBannerShown) != 1) return;
  // Flag and pointer are kept separately, so the flag being 1 does not prove that a banner object
  // exists.
  if (bannerView) bannerView->Hide();
  SetPref(keys::kBannerShown, 0);
}

// Loads into the same rewarded video object that Start stored in `reward`, which is how
// ShowRewardBasedVideo sees the result. Start itself does not load one.
void BannerAdScript::RequestRewardBasedVideo() {
  eng::ads::AdRequest request = eng::ads::AdRequest::Builder()
                                    .AddTestDevice(kSimulatorDevice)
                                    .AddTestDevice(AddIds::testDeviceId)
                                    .AddKeyword(kRewardedKeyword)
                                    .SetGender(eng::ads::AdRequest::Gender::Male)
                                    .SetBirthday(1985, 1, 1)
                                    .TagForChildDirectedTreatment(false)
                                    .AddExtra("color_bg", "9B30FF")
                                    .Build();
  eng::ads::A().RewardedVideoInstance().LoadAd(request, AddIds::rewardBasedVideo);
}

// `reward` is null until Start has run. With no video loaded, Adds tries network D and then C.
// Showing does not request the next video.
void BannerAdScript::ShowRewardBasedVideo() {
  if (reward && reward->IsLoaded()) {
    reward->Show();
    return;
  }
  if (Adds::instance) Adds::instance->RewardVideo();
}

void BannerAdScript::HandleOnAdOpening(eng::ads::Interstitial& sender) {
  eng::app::Log(sender.TypeName() + "- OnAdOpening() was fired ");
}
void BannerAdScript::HandleOnAdLoaded(eng::ads::Interstitial& sender) {
  eng::app::Log(sender.TypeName() + "- OnAdLoaded() was fired ");
}
void BannerAdScript::HandleOnAdLeavingApplication(eng::ads::Interstitial& sender) {
  eng::app::Log(sender.TypeName() + "- OnAdLeavingApplication() was fired ");
}
void BannerAdScript::HandleOnAdClosed(eng::ads::Interstitial& sender) {
  eng::app::Log(sender.TypeName() + "- OnCloseAd() was fired ");
}
// The message is not logged and no retry starts here; the next ShowInterstitial decides by
// IsLoaded.
void BannerAdScript::HandleOnAdFailedToLoad(eng::ads::Interstitial& sender, const std::string&) {
  eng::app::Log(sender.TypeName() + "- OnAdFailedToLoad() was fired ");
}

// ShowBanner needs a position and is not bound; Adds binds one method for each position instead.
void BannerAdScript::Describe(eng::TypeBuilder<BannerAdScript>& t) {
  t.Method("RequestInterstitial", &BannerAdScript::RequestInterstitial)
      .Method("ShowInterstitial", &BannerAdScript::ShowInterstitial)
      .Method("HideBanner", &BannerAdScript::HideBanner)
      .Method("RequestRewardBasedVideo", &BannerAdScript::RequestRewardBasedVideo)
      .Method("ShowRewardBasedVideo", &BannerAdScript::ShowRewardBasedVideo);
}
SF_COMPONENT(BannerAdScript);

}  // namespace game
