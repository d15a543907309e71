#pragma once

#include <vector>

#include "platform/engine.h"

namespace game {

// Keeps screen-edge markers off the play HUD: the read-outs and the pause
// button of the GUI_Controller on `hud`, and the pictures and views listed
// in `parts` (by rectangle or viewport, while they show). Read every frame,
// since a banner moves the read-outs and the map out of its way.
class HudClearance : public eng::Component {
 public:
  eng::GameObject* hud = nullptr;
  std::vector<eng::GameObject*> markers;  // each with a ScreenEdgeMarker
  std::vector<eng::GameObject*> parts;

  void Update() override;
  static void Describe(eng::TypeBuilder<HudClearance>& t);

 private:
  std::vector<eng::Rect> clear_;
};

}  // namespace game
