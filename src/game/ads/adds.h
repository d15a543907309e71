#pragma once

#include "platform/ad_networks.h"
#include "platform/engine.h"

namespace game {

// The one door to advertising: screens call these operations and the
// facade picks a network that has an ad ready, falling back to another
// when the first has none. Lives from the splash to the end of the run.
class Adds : public eng::Component {
 public:
  static inline Adds* instance = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  ~Adds() override;

  void BannerTopLeft();
  void BannerTopRight();
  void BannerTopCenter();
  void BannerBottomLeft();
  void BannerBottomRight();
  void BannerBottomCenter();
  void HideBannerAd();
  void ShowInterstitialAd();
  void ShowCachedInterstitial();
  void ShowPreloadedInterstitial();
  void RewardVideo();
  void ShowVideoAd();
  void LogAnalytics();
  void HandleShowResult(eng::ads::ShowResult result);

  static void Describe(eng::TypeBuilder<Adds>& t);

 private:
  void Banner(eng::ads::BannerPosition position);
  void HandleShowResultCode(int result);
  void ShowRewardedPlacement();
};

}  // namespace game
