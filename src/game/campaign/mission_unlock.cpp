/*
 * A press passes the shared levelunlocking to BuyCampaign and turns the result into what the
 * player sees. The balance and the purchase key are written there, not here.
 */
#include "game/campaign/mission_unlock.h"

#include "game/campaign/campaign_purchase.h"
#include "game/common/scene_objects.h"

namespace game {

void MissionUnlock::Press() {
  switch (campaign::BuyCampaign(levelunlocking)) {
    case campaign::UnlockResult::NoOffer:
    case campaign::UnlockResult::NotForSale:
      return;  // the dialog stays open
    case campaign::UnlockResult::TooLittleCash:
      // The box must sit outside the dialog, which closes right below.
      SetShown(insufficientCash, true);
      break;
    case campaign::UnlockResult::Bought:
      break;
  }
  // Reached after a purchase and after too little cash. The button has to be a direct child of the
  // dialog, because its parent is what gets hidden.
  SetShown(gameObject()->parent(), false);
}

void MissionUnlock::Describe(eng::TypeBuilder<MissionUnlock>& t) {
  t.Shared("levelunlocking", &MissionUnlock::levelunlocking)
      .Field("bgnormalTex", &MissionUnlock::bgnormalTex)
      .Field("bghoverTex", &MissionUnlock::bghoverTex)
      .Field("btnClick", &MissionUnlock::btnClick)
      .Field("insufficientCash", &MissionUnlock::insufficientCash);
}

SF_COMPONENT_WITH_BASE(MissionUnlock, PictureButton);

}  // namespace game
