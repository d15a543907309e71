// Buying campaigns 2 and 3 with the saved balance.
#pragma once

#include <cstdint>
#include <string_view>

namespace game::campaign {

struct CampaignOffer {
  std::string_view key;  // "compaign2" or "compaign3": 1 for sale, 2 bought
  int32_t price;
};

// The offer for a campaign number, or none (price 0, empty key) when the
// campaign is not sold at all.
CampaignOffer OfferFor(int campaign);

enum class UnlockResult {
  NoOffer,        // no campaign chosen, or one that is not sold
  NotForSale,     // already bought (or never put on sale)
  TooLittleCash,  // nothing was written
  Bought,         // balance lowered and the campaign marked bought, in one batch
};

UnlockResult BuyCampaign(int campaign);

}  // namespace game::campaign
