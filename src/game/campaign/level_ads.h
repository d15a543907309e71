// The ad calls of the level panels, through the game's one ad facade.
#pragma once

namespace game::campaign {

void ShowCachedInterstitial();
void HideBannerAd();
void ShowInterstitialAd();

}  // namespace game::campaign
