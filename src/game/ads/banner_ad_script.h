#pragma once

#include <memory>

#include "platform/ad_networks.h"
#include "platform/engine.h"

namespace game {

// The glue of ad network A: its banner, its interstitial and its rewarded
// video, and the "PAK" flag that says whether a banner is up. One lives for
// the whole run; a second one that comes with a later scene removes itself.
class BannerAdScript : public eng::Component {
 public:
  static inline BannerAdScript* instance = nullptr;
  static inline std::shared_ptr<eng::ads::Banner> bannerView;
  static inline std::shared_ptr<eng::ads::Interstitial> interstitial;
  static inline eng::ads::RewardedVideo* reward = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  ~BannerAdScript() override;

  void RequestInterstitial();
  void ShowInterstitial();
  void ShowBanner(eng::ads::BannerPosition position);
  void HideBanner();
  void RequestRewardBasedVideo();
  void ShowRewardBasedVideo();

  void HandleOnAdOpening(eng::ads::Interstitial& sender);
  void HandleOnAdLoaded(eng::ads::Interstitial& sender);
  void HandleOnAdLeavingApplication(eng::ads::Interstitial& sender);
  void HandleOnAdClosed(eng::ads::Interstitial& sender);
  void HandleOnAdFailedToLoad(eng::ads::Interstitial& sender, const std::string& message);

  static void Describe(eng::TypeBuilder<BannerAdScript>& t);

 private:
  bool duplicate_ = false;
};

}  // namespace game
