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
// The smallest rectangle holding both.
eng::Rect Union(const eng::Rect& a, const eng::Rect& b);

}  // namespace game
