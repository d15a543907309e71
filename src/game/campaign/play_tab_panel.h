// The campaign screen has no animation of its own in the tab menu: while a
// tab other than Play is open it turns see-through and lets the pointer pass,
// so it never sits over the settings or the weapon panel.
#pragma once

#include "platform/engine.h"

namespace game {

class PlayTabPanel : public eng::Component {
 public:
  eng::CanvasGroup* group = nullptr;  // its own group when not set

  void Update() override;
  static void Describe(eng::TypeBuilder<PlayTabPanel>& t);
};

}  // namespace game
