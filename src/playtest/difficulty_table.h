// docs/difficulty.md: the play-test's table, and whether the levels keep
// the difficulty targets.
#pragma once

#include <string>
#include <vector>

#include "playtest/play_results.h"

namespace playtest {

struct TargetCheck {
  std::string what;
  bool met = false;
  std::string detail;
};

// The first level must be won by a newcomer every time, with half his
// health or more, within 90 s; after it no level's novice win rate may lie
// more than 20 points below the level before it in the same campaign; and
// the expert must win every run of every level.
std::vector<TargetCheck> CheckTargets(const Figures& figures);

std::string DifficultyMarkdown(const Figures& figures, const std::vector<TargetCheck>& checks,
                               const std::string& howMade);

// "Campaign 1" for GamePlay1, "Training range" for TrainingMode.
std::string SceneTitle(const std::string& scene);

}  // namespace playtest
