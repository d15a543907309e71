#include "game/common/banner_room.h"

#include <algorithm>

#include "game/input/control_layout.h"
#include "platform/ad_networks.h"

namespace game {

float BannerShift(const eng::Rect& group, const std::optional<eng::Rect>& strip) {
  if (!strip || !Overlap(group, *strip)) return 0;
  const bool atTop = strip->y + strip->h / 2 < eng::kCanvasHeight / 2;
  return atTop ? strip->y + strip->h - group.y : strip->y - (group.y + group.h);
}

float BannerShift(const eng::Rect& group) {
  return BannerShift(group, eng::ads::ShownBannerRect());
}

eng::Rect Union(const eng::Rect& a, const eng::Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

}  // namespace game
