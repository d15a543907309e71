#include "game/campaign/level_ads.h"

#include "game/ads/adds.h"

namespace game::campaign {

// A menu scene started without the facade (a test scene) just shows no ads.
void ShowCachedInterstitial() {
  if (Adds::instance) Adds::instance->ShowCachedInterstitial();
}
void HideBannerAd() {
  if (Adds::instance) Adds::instance->HideBannerAd();
}
void ShowInterstitialAd() {
  if (Adds::instance) Adds::instance->ShowInterstitialAd();
}

}  // namespace game::campaign
