// Draws a level plan from above, north (+z) up, at a whole number of pixels
// per metre that makes the longer side about 820 pixels, with a legend below.
#pragma once

#include <string>

#include "app/levelmap/level_plan.h"
#include "runtime/assets/assets.h"

namespace levelmap {

eng::Image DrawPlan(const LevelPlan& plan, const std::string& title);

}  // namespace levelmap
