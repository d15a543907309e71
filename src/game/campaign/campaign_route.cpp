/*
 * A completed click runs Open, which reads the saved purchase and completion values through
 * ForSale and IsOpen and ends in the unlock dialog, the campaign's level page or nothing. Both
 * tests read the prefs again on every call, so a campaign bought in the dialog opens at the next
 * click.
 */
#include "game/campaign/campaign_route.h"

#include "game/campaign/current_level.h"
#include "game/common/scene_objects.h"
#include "game/state/pref_keys.h"

namespace game {

bool CampaignRoute::ForSale() const {
  switch (campaign) {
    case 2:
      return GetPref(keys::kCampaign2Bought) == 1;
    case 3:
      return GetPref(keys::kCampaign3Bought) == 1;
    default:
      return false;
  }
}

bool CampaignRoute::IsOpen() const {
  switch (campaign) {
    case 1:
      return true;
    case 2:
      return GetPref(keys::kCampaign2Bought) == 2;
    case 3:
      return GetPref(keys::kCampaign3Bought) == 2;
    case 4:
      // Campaign 4 has no purchase key and depends on campaign 3's completion count: 19 keeps it
      // shut, 20 opens it.
      return GetPref(keys::kCompleted[3]) >= 20;
    default:
      return false;
  }
}

void CampaignRoute::OnPointerClick() {
  Open();
}

void CampaignRoute::Open() {
  if (ForSale()) {
    SetShown(unlockDialog, true);
    return;
  }
  if (!IsOpen()) return;
  // Shown first: a level screen that starts here resets the page.
  SetShown(LevelScreen, true);
  SetShown(CompaignScreen, false);
  CurrentLevel::levelcount = campaign;
}

void CampaignRoute::Describe(eng::TypeBuilder<CampaignRoute>& t) {
  t.Field("campaign", &CampaignRoute::campaign)
      .Field("unlockDialog", &CampaignRoute::unlockDialog)
      .Field("CompaignScreen", &CampaignRoute::CompaignScreen)
      .Field("LevelScreen", &CampaignRoute::LevelScreen)
      .Method("Open", &CampaignRoute::Open);
}

SF_COMPONENT(CampaignRoute);

}  // namespace game
