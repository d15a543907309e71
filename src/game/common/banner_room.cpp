/*
 * Works out how far a rectangle must move to clear a banner strip and builds the page fit on that
 * move.
 */
#include "game/common/banner_room.h"

#include <algorithm>

#include "game/input/control_layout.h"
#include "platform/ad_networks.h"

namespace game {

float BannerShift(const eng::Rect& group, const std::optional<eng::Rect>& strip) {
  if (!strip || !Overlap(group, *strip)) return 0;
  const bool atTop = strip->y + strip->h / 2 < eng::kCanvasHeight / 2;
  // The strip's middle decides its side. A top strip at y 0 with height 90 and a group at y 30
  // give 0 + 90 - 30 = 60, a move down; a bottom strip gives a negative move.
  return atTop ? strip->y + strip->h - group.y : strip->y - (group.y + group.h);
}

float BannerShift(const eng::Rect& group) {
  return BannerShift(group, eng::ads::ShownBannerRect());
}

PageFit FitPage(const eng::Rect& page, const std::optional<eng::Rect>& strip) {
  PageFit fit{page.y, page.y, 1};
  const float dy = BannerShift(page, strip);
  if (dy == 0) return fit;
  fit.to = page.y + dy;
  // The room between the strip and the canvas's other edge.
  const float room = dy > 0 ? eng::kCanvasHeight - fit.to : strip->y;
  if (page.h > room) {
    fit.scale = room / page.h;
    // Here the page is taller than the room above the strip, so the plain move would have put its
    // top above the canvas.
    if (dy < 0) fit.to = 0;
  }
  return fit;
}

PageFit FitPage(const eng::Rect& page) {
  return FitPage(page, eng::ads::ShownBannerRect());
}

eng::Rect Union(const eng::Rect& a, const eng::Rect& b) {
  if (a.w <= 0 || a.h <= 0) return b;
  if (b.w <= 0 || b.h <= 0) return a;
  const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.w, b.x + b.w) - x, std::max(a.y + a.h, b.y + b.h) - y};
}

}  // namespace game
