// The level slots of one campaign on the campaign map: each slot shows its
// unlocked or its locked look according to the saved progress.
#pragma once

#include <vector>

#include "platform/engine.h"

namespace game {

// Shared by the four campaigns; each sets up its progress on first use in
// Awake and takes its own count of unlocked levels.
class CampaignSlotDisplay : public eng::Component {
 public:
  std::vector<eng::GameObject*> locked;
  std::vector<eng::GameObject*> unlocked;
  int unlockedCount = 0;

  void Start() override;
  virtual int SlotCount() const = 0;
  static void Describe(eng::TypeBuilder<CampaignSlotDisplay>& t);
};

class Campaign1_Unlock : public CampaignSlotDisplay {
 public:
  void Awake() override;
  int SlotCount() const override { return 10; }
  static void Describe(eng::TypeBuilder<Campaign1_Unlock>&) {}
};

class Campaign2_Unlock : public CampaignSlotDisplay {
 public:
  void Awake() override;
  int SlotCount() const override { return 20; }
  static void Describe(eng::TypeBuilder<Campaign2_Unlock>&) {}
};

class Campaign3_Unlock : public CampaignSlotDisplay {
 public:
  void Awake() override;
  int SlotCount() const override { return 20; }
  static void Describe(eng::TypeBuilder<Campaign3_Unlock>&) {}
};

class Campaign4_Unlock : public CampaignSlotDisplay {
 public:
  void Awake() override;
  int SlotCount() const override { return 20; }
  static void Describe(eng::TypeBuilder<Campaign4_Unlock>&) {}
};

}  // namespace game
