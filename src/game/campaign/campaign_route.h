// Where a campaign button leads on the campaign screen: into the unlock
// dialog while the campaign is for sale, to its page of the level screen
// once it is open, nowhere while it is locked and not sold. It sits on the
// campaign button's object next to the button's own component, and acts on
// the completed click, so the button's press has already chosen the offer.
#pragma once

#include "platform/engine.h"

namespace game {

class CampaignRoute : public eng::Component {
 public:
  int campaign = 1;
  eng::GameObject* unlockDialog = nullptr;
  eng::GameObject* CompaignScreen = nullptr;
  eng::GameObject* LevelScreen = nullptr;

  void OnPointerClick() override;
  void Open();  // the same, bindable
  static void Describe(eng::TypeBuilder<CampaignRoute>& t);

 private:
  bool ForSale() const;
  bool IsOpen() const;
};

}  // namespace game
