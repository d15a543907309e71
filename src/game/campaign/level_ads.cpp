#include "game/campaign/level_ads.h"

#if __has_include("game/ads/adds.h")
#include "game/ads/adds.h"
#define SF_HAVE_ADDS 1
#endif

namespace game::campaign {

// A menu scene started without the facade (a test scene) just shows no ads.
#ifdef SF_HAVE_ADDS
void ShowCachedInterstitial() {
  if (Adds::instance) Adds::instance->ShowCachedInterstitial();
}
void HideBannerAd() {
  if (Adds::instance) Adds::instance->HideBannerAd();
}
void ShowInterstitialAd() {
  if (Adds::instance) Adds::instance->ShowInterstitialAd();
}
#else
void ShowCachedInterstitial() {}
void HideBannerAd() {}
void ShowInterstitialAd() {}
#endif

}  // namespace game::campaign
