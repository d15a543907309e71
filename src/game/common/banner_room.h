// Keeping the HUD readable under an ad banner: a strip along the top of the
// screen pushes what it would cover down below it, one along the bottom
// pushes it up above it. Nothing moves while no banner is shown.
#pragma once

#include <optional>

#include "platform/engine.h"

namespace game {

// The vertical move (canvas units, y down) that takes `group` clear of
// `strip`: 0 when no strip is shown or the two do not overlap.
float BannerShift(const eng::Rect& group, const std::optional<eng::Rect>& strip);
// The same for the banner on the screen now.
float BannerShift(const eng::Rect& group);
// A full-screen page (a panel of rows and buttons) laid out around a shown
// strip: moved out of it as the HUD's groups are, and where the move would
// take it past the canvas's far edge, squeezed upright into the room left.
struct PageFit {
  float from = 0;   // the page's top as designed
  float to = 0;     // its top now
  float scale = 1;  // its heights and vertical distances now, 1 when it fits
  // Where a rectangle of the page as designed is now (x and width unchanged).
  eng::Rect Place(const eng::Rect& r) const {
    return {r.x, to + (r.y - from) * scale, r.w, r.h * scale};
  }
};
PageFit FitPage(const eng::Rect& page, const std::optional<eng::Rect>& strip);
// The same for the banner on the screen now.
PageFit FitPage(const eng::Rect& page);
// The smallest rectangle holding both.
eng::Rect Union(const eng::Rect& a, const eng::Rect& b);

}  // namespace game
