// Network A: banners, interstitials and one rewarded video.
#include <memory>

#include "adnetworks/banner_strip.h"
#include "adnetworks/offline_state.h"
#include "platform/app.h"

namespace adnet {

namespace {

using eng::ads::AdRequest;
using eng::ads::CardEnd;

// Must be owned by a shared_ptr, as CreateInterstitial makes it, because Show calls
// shared_from_this.
class OfflineInterstitial : public eng::ads::Interstitial,
                            public std::enable_shared_from_this<OfflineInterstitial> {
 public:
  explicit OfflineInterstitial(std::string adUnitId)
      : adUnitId_(std::move(adUnitId)), load_('A', Kind::Interstitial, [this](bool filled) {
          // An empty id and an unfilled request both arrive here as not filled; the id tells which
          // reason to give.
          if (filled) {
            Fire(loaded_);
          } else {
            std::string why = adUnitId_.empty() ? "no ad unit id" : "no fill";
            for (auto& h : failed_) h(*this, why);
          }
        }) {}

  std::string TypeName() const override { return "Interstitial"; }
  // Without an ad unit id the request is answered with no fill.
  void LoadAd(const AdRequest&) override { load_.Request(!adUnitId_.empty()); }
  bool IsLoaded() const override { return load_.loaded(); }
  void Show() override {
    // Recorded before the check, so a show asked for with nothing loaded still counts as a
    // request.
    Offline::Get().RecordRequest('A', Kind::Interstitial);
    if (!IsLoaded()) {
      eng::app::Log("Ad network A: the interstitial is not loaded");
      return;
    }
    // The callbacks hold this copy, so the ad and its handler lists live as long as they do, even
    // if the caller drops its own pointer while the card is up.
    auto self = shared_from_this();
    bool shown = Offline::Get().ShowCard(
        'A', Kind::Interstitial, "", [self] { self->Fire(self->opening_); },
        [self](CardEnd) { self->Fire(self->closed_); }, [self] { self->Fire(self->leaving_); });
    // A refused card leaves the load unspent, so the same ad can be shown later.
    if (shown) load_.Spend();
  }
  void OnAdOpening(Handler h) override { opening_.push_back(std::move(h)); }
  void OnAdLoaded(Handler h) override { loaded_.push_back(std::move(h)); }
  void OnAdLeavingApplication(Handler h) override { leaving_.push_back(std::move(h)); }
  void OnAdClosed(Handler h) override { closed_.push_back(std::move(h)); }
  void OnAdFailedToLoad(FailHandler h) override { failed_.push_back(std::move(h)); }

 private:
  void Fire(const std::vector<Handler>& handlers) {
    for (auto& h : handlers) h(*this);
  }

  std::string adUnitId_;
  Load load_;
  std::vector<Handler> opening_, loaded_, leaving_, closed_;
  std::vector<FailHandler> failed_;
};

// The strip is visible while the game wants it and an ad is loaded. Show, Hide, LoadAd and the
// load's answer each end in Refresh, so Show may come before or after the fill.
class OfflineBanner : public eng::ads::Banner {
 public:
  OfflineBanner(std::string adUnitId, eng::ads::AdSize size, eng::ads::BannerPosition position)
      : adUnitId_(std::move(adUnitId)),
        strip_(size, position),
        load_('A', Kind::Banner, [this](bool) { Refresh(); }) {}

  void LoadAd(const AdRequest&) override {
    load_.Request(!adUnitId_.empty());
    Refresh();
  }
  void Show() override {
    Offline::Get().RecordRequest('A', Kind::Banner);
    shown_ = true;
    Refresh();
  }
  void Hide() override {
    shown_ = false;
    Refresh();
  }

 private:
  void Refresh() {
    bool visible = shown_ && load_.loaded();
    // Counts a banner when it goes from hidden to visible, so this must come before SetVisible.
    // With an ad loaded, calling Show twice records two requests but one banner.
    if (visible && !strip_.visible()) Offline::Get().RecordBanner();
    strip_.SetVisible(visible);
  }

  std::string adUnitId_;
  // Declared before load_ so that it outlives it: the load's callback reaches the strip through
  // Refresh.
  BannerStrip strip_;
  Load load_;
  bool shown_ = false;
};

class OfflineRewardedVideo : public eng::ads::RewardedVideo {
 public:
  OfflineRewardedVideo() : load_('A', Kind::Rewarded, nullptr) {
    // This object lives in the static network in A(), so a loaded ad would otherwise carry over a
    // reset.
    Offline::Get().OnReset([this] { load_.Spend(); });
  }
  void LoadAd(const AdRequest&, const std::string& adUnitId) override {
    load_.Request(!adUnitId.empty());
  }
  bool IsLoaded() const override { return load_.loaded(); }
  void Show() override {
    Offline::Get().RecordRequest('A', Kind::Rewarded);
    if (!IsLoaded()) return;
    // No callbacks are passed, so the caller isn't told when the card opens or ends.
    if (Offline::Get().ShowCard('A', Kind::Rewarded, "", nullptr, nullptr)) load_.Spend();
  }

 private:
  Load load_;
};

class OfflineNetworkA : public eng::ads::NetworkA {
 public:
  std::shared_ptr<eng::ads::Interstitial> CreateInterstitial(const std::string& id) override {
    return std::make_shared<OfflineInterstitial>(id);
  }
  std::shared_ptr<eng::ads::Banner> CreateBanner(const std::string& id, eng::ads::AdSize size,
                                                 eng::ads::BannerPosition position) override {
    return std::make_shared<OfflineBanner>(id, size, position);
  }
  eng::ads::RewardedVideo& RewardedVideoInstance() override { return rewarded_; }

 private:
  OfflineRewardedVideo rewarded_;
};

}  // namespace
}  // namespace adnet

namespace eng::ads {
NetworkA& A() {
  static adnet::OfflineNetworkA network;
  return network;
}
}  // namespace eng::ads
