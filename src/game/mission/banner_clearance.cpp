/*
 * Start notes where every part stands and grows one rectangle round them all. Update asks how far
 * that rectangle must move and sets each part from its noted place, not from its current one, so
 * repeated shifts never add up.
 */
#include "game/mission/banner_clearance.h"

#include "game/common/banner_room.h"

namespace game {

void BannerClearance::Start() {
  for (eng::GameObject* o : pictures)
    if (auto* rect = o ? o->GetComponent<eng::UIRect>() : nullptr) {
      placed_.push_back({rect, nullptr, rect->pos});
      group_ = Union(group_, rect->CanvasRect());
    }
  for (eng::GameObject* o : views)
    if (auto* camera = o ? o->GetComponent<eng::Camera>() : nullptr) {
      placed_.push_back({nullptr, camera, camera->viewportPos});
      const eng::Vec2 at = camera->viewportPos * eng::Vec2(eng::kCanvasWidth, eng::kCanvasHeight);
      const eng::Vec2 size =
          camera->viewportSize * eng::Vec2(eng::kCanvasWidth, eng::kCanvasHeight);
      group_ = Union(group_, {at.x, at.y, size.x, size.y});
    }
}

void BannerClearance::Update() {
  const float shift = BannerShift(group_);
  if (shift == shift_) return;
  shift_ = shift;
  for (const Placed& p : placed_) {
    if (p.rect) p.rect->pos.y = p.at.y + shift;
    // A viewport is measured in fractions of the canvas: a shift of half the canvas height moves
    // it by 0.5.
    if (p.camera) p.camera->viewportPos.y = p.at.y + shift / eng::kCanvasHeight;
  }
}

void BannerClearance::Describe(eng::TypeBuilder<BannerClearance>& t) {
  t.Field("pictures", &BannerClearance::pictures).Field("views", &BannerClearance::views);
}
SF_COMPONENT(BannerClearance);

}  // namespace game
