#include "game/campaign/campaign_slots.h"

#include <string>

#include "game/state/pref_keys.h"

namespace game {

namespace {
void SetActive(eng::GameObject* o, bool active) {
  if (o) o->SetActive(active);
}

// Campaigns 2 and 3 key their first use on the completion count, not on the
// unlocked-level count: a level panel may already have raised the latter, and
// it is put back to 1 here.
int FirstUseByCompletion(int campaign) {
  if (GetPref(keys::kCompleted[campaign]) == 0) {
    SetPref(keys::kCompleted[campaign], 1);
    SetPref(keys::kUnlockedLevels[campaign], 1);
  }
  return CountPref(keys::kUnlockedLevels[campaign], 1);
}
}  // namespace

void CampaignSlotDisplay::Start() {
  // Scenes are built with a full set of entries; a short list just leaves
  // the missing slots alone.
  for (int i = 1; i <= SlotCount(); ++i) {
    bool open = i <= unlockedCount;
    size_t at = size_t(i - 1);
    if (at < unlocked.size()) SetActive(unlocked[at], open);
    if (at < locked.size()) SetActive(locked[at], !open);
  }
}

void CampaignSlotDisplay::Describe(eng::TypeBuilder<CampaignSlotDisplay>& t) {
  t.Field("locked", &CampaignSlotDisplay::locked)
      .Field("unlocked", &CampaignSlotDisplay::unlocked)
      .Field("unlockedCount", &CampaignSlotDisplay::unlockedCount);
}

void Campaign1_Unlock::Awake() {
  eng::app::Log("campaign1Completed..." + std::to_string(GetPref(keys::kCompleted[1])));
  eng::app::Log("GamePlay1..." + std::to_string(GetPref(keys::kUnlockedLevels[1])));
  if (GetPref(keys::kUnlockedLevels[1]) == 0) {
    SetPref(keys::kCompleted[1], 1);
    SetPref(keys::kUnlockedLevels[1], 1);
  }
  unlockedCount = CountPref(keys::kUnlockedLevels[1], 1);
  eng::app::Log("PlayerPlay1..." + std::to_string(unlockedCount));
}

void Campaign2_Unlock::Awake() {
  unlockedCount = FirstUseByCompletion(2);
}
void Campaign3_Unlock::Awake() {
  unlockedCount = FirstUseByCompletion(3);
}

void Campaign4_Unlock::Awake() {
  // Campaign 4 has no unlocked-level count of its own: its completion count
  // stands in for it.
  unlockedCount = InitPref(keys::kCompleted[4], 1);
}

SF_COMPONENT(CampaignSlotDisplay);
SF_COMPONENT_WITH_BASE(Campaign1_Unlock, CampaignSlotDisplay);
SF_COMPONENT_WITH_BASE(Campaign2_Unlock, CampaignSlotDisplay);
SF_COMPONENT_WITH_BASE(Campaign3_Unlock, CampaignSlotDisplay);
SF_COMPONENT_WITH_BASE(Campaign4_Unlock, CampaignSlotDisplay);

}  // namespace game
