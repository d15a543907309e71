#include "game/campaign/campaign_purchase.h"

#include "game/state/pref_keys.h"

namespace game::campaign {

CampaignOffer OfferFor(int campaign) {
  switch (campaign) {
    case 2:
      return {keys::kCampaign2Bought, 10000};
    case 3:
      return {keys::kCampaign3Bought, 20000};
    default:
      return {"", 0};
  }
}

UnlockResult BuyCampaign(int campaign) {
  CampaignOffer offer = OfferFor(campaign);
  if (offer.key.empty()) return UnlockResult::NoOffer;
  if (GetPref(offer.key) != 1) return UnlockResult::NotForSale;
  if (GetPref(keys::kEarnings) < offer.price) return UnlockResult::TooLittleCash;
  // One batch: a crash between the two writes must not take the money and
  // leave the campaign locked.
  eng::Prefs().Batch([&] {
    SetPref(keys::kEarnings, GetPref(keys::kEarnings) - offer.price);
    SetPref(offer.key, 2);
  });
  return UnlockResult::Bought;
}

}  // namespace game::campaign
