// docs/difficulty.png: win rate and time to win against the level, one
// panel per campaign, a line per profile.
#pragma once

#include "playtest/play_results.h"
#include "runtime/assets/assets.h"

namespace playtest {

eng::Image DifficultyPlot(const Figures& figures);

}  // namespace playtest
