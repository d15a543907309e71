#include "game/mission/hud_clearance.h"

#include "game/mission/gui_controller.h"
#include "game/utilities/screen_edge_marker.h"

namespace game {

void HudClearance::Update() {
  // Refilled in place: the storage of the last frame is kept, and so is
  // each marker's, since a copy into a vector with room reuses it.
  clear_.clear();
  if (const auto* readouts = hud ? hud->GetComponent<GUI_Controller>() : nullptr)
    readouts->AppendReadoutRects(clear_);
  for (const eng::GameObject* o : parts) {
    if (!o || !o->activeInHierarchy()) continue;
    if (const auto* rect = o->GetComponent<eng::UIRect>()) {
      clear_.push_back(rect->CanvasRect());
    } else if (const auto* view = o->GetComponent<eng::Camera>()) {
      const float W = eng::kCanvasWidth, H = eng::kCanvasHeight;
      clear_.push_back({view->viewportPos.x * W, view->viewportPos.y * H, view->viewportSize.x * W,
                        view->viewportSize.y * H});
    }
  }
  for (eng::GameObject* o : markers)
    if (auto* marker = o ? o->GetComponent<ScreenEdgeMarker>() : nullptr)
      marker->keepClear = clear_;
}

void HudClearance::Describe(eng::TypeBuilder<HudClearance>& t) {
  t.Field("hud", &HudClearance::hud)
      .Field("markers", &HudClearance::markers)
      .Field("parts", &HudClearance::parts);
}
SF_COMPONENT(HudClearance);

}  // namespace game
