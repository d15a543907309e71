/*
 * Drives the campaign buttons from saved progress. For campaigns 2 and 3 a stored value of 1 means
 * still to be unlocked: WantsClick then accepts the press and Press names the campaign in
 * MissionUnlock::levelunlocking. Campaign 3 moves to 2 once enough levels are completed, while
 * campaign 4 looks only at a completed count and stores nothing.
 */
#include "game/campaign/campaign_buttons.h"

#include "game/campaign/mission_unlock.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {
// With 19 completed the next campaign stays locked; 20 opens it.
constexpr int kOpensNextCampaign = 20;  // completed levels

// Does nothing on an object without a ScreenPicture.
void ShowOn(eng::Component* c, eng::Picture p) {
  if (auto* pic = c->GetComponent<eng::ScreenPicture>()) pic->SetPicture(p);
}
}  // namespace

void Compaign1Controller::Start() {
  compaingSelected = 1;
}

void Compaign1Controller::Describe(eng::TypeBuilder<Compaign1Controller>& t) {
  t.Shared("compaingSelected", &Compaign1Controller::compaingSelected);
}

void Compaign2Controller::Awake() {
  InitPref(keys::kCampaign2Bought, 1);
}

// Campaign 2 never looks locked: the unlock dialog tells the price.
void Compaign2Controller::Start() {
  Show(normalTex);
}

bool Compaign2Controller::WantsClick() const {
  return GetPref(keys::kCampaign2Bought) == 1;
}

// Repeats WantsClick's test, so a press arriving any other way leaves `levelunlocking` alone.
void Compaign2Controller::Press() {
  if (GetPref(keys::kCampaign2Bought) != 1) return;
  MissionUnlock::levelunlocking = 2;
}

void Compaign2Controller::Describe(eng::TypeBuilder<Compaign2Controller>& t) {
  t.Field("normalTex", &Compaign2Controller::normalTex)
      .Field("btnClick", &Compaign2Controller::btnClick);
}

void Compaign3Controller::Awake() {
  InitPref(keys::kCampaign3Bought, 1);
}

void Compaign3Controller::Start() {
  switch (GetPref(keys::kCampaign3Bought)) {
    case 1:
      if (GetPref(keys::kCompleted[2]) < kOpensNextCampaign) {
        Show(LockedTex);
      } else {
        // Finishing campaign 2 opens campaign 3 for free, for good.
        Show(normalTex);
        // Stored so that later starts take case 2 without looking at the count; it also makes
        // WantsClick and Press refuse from now on.
        SetPref(keys::kCampaign3Bought, 2);
      }
      break;
    case 2:
      Show(normalTex);
      break;
    default:
      break;  // the scene's own picture stays
  }
}

// A purchase in the unlock dialog shows at once.
void Compaign3Controller::Update() {
  if (GetPref(keys::kCampaign3Bought) == 2) Show(normalTex);
}

bool Compaign3Controller::WantsClick() const {
  return GetPref(keys::kCampaign3Bought) == 1;
}

void Compaign3Controller::Press() {
  if (GetPref(keys::kCampaign3Bought) != 1) return;
  MissionUnlock::levelunlocking = 3;
}

void Compaign3Controller::Describe(eng::TypeBuilder<Compaign3Controller>& t) {
  t.Field("normalTex", &Compaign3Controller::normalTex)
      .Field("LockedTex", &Compaign3Controller::LockedTex)
      .Field("btnClick", &Compaign3Controller::btnClick);
}

// Chosen once, at Start: levels completed while this object lives do not change the picture.
void Compaign4Controller::Start() {
  ShowOn(this, GetPref(keys::kCompleted[3]) < kOpensNextCampaign ? LockedTex : normalTex);
}

void Compaign4Controller::Describe(eng::TypeBuilder<Compaign4Controller>& t) {
  t.Field("normalTex", &Compaign4Controller::normalTex)
      .Field("LockedTex", &Compaign4Controller::LockedTex);
}

SF_COMPONENT_WITH_BASE(Compaign1Controller, PictureButton);
SF_COMPONENT_WITH_BASE(Compaign2Controller, PictureButton);
SF_COMPONENT_WITH_BASE(Compaign3Controller, PictureButton);
// Registered without PictureButton as its base, so it sets its picture through ShowOn.
SF_COMPONENT(Compaign4Controller);

}  // namespace game
