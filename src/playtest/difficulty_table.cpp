/*
 * Turns play figures into text. CheckTargets judges them against fixed difficulty goals, and
 * DifficultyMarkdown writes the verdicts and one table per scene as a single Markdown document.
 * The second takes the checks as a parameter and prints them as they are, so all judging stays in
 * the first. Both name scenes through SceneTitle.
 */
#include "playtest/difficulty_table.h"

#include <cstdio>
#include <sstream>

namespace playtest {

namespace {
constexpr float kFirstLevelHealth = 50;
constexpr float kFirstLevelSeconds = 90;
constexpr float kLargestDrop = 20;  // points of novice win rate from one level to the next

// Rounds to the given number of decimals: 12.34 with one digit gives "12.3".
std::string Fixed(float v, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}
}  // namespace

std::string SceneTitle(const std::string& scene) {
  // 8 is the length of "GamePlay", so "GamePlay1" becomes "Campaign 1".
  if (scene.rfind("GamePlay", 0) == 0) return "Campaign " + scene.substr(8);
  if (scene == "TrainingMode") return "Training range";
  return scene;
}

// Returns the checks in a fixed order: the first level, one smoothness check per campaign scene,
// then the expert.
std::vector<TargetCheck> CheckTargets(const Figures& figures) {
  std::vector<TargetCheck> checks;
  TargetCheck first{"Novice wins level 1 of campaign 1 in every seed, with at least " +
                    Fixed(kFirstLevelHealth, 0) + " health, within " +
                    Fixed(kFirstLevelSeconds, 0) + " s"};
  // Stays null if the scene, the level or the profile is missing. The lookups use find because
  // figures is const and cannot gain entries.
  const LevelFigures* f = nullptr;
  if (auto s = figures.find("GamePlay1"); s != figures.end())
    if (auto l = s->second.find(1); l != s->second.end())
      if (auto p = l->second.find("novice"); p != l->second.end()) f = &p->second;
  if (!f) {
    first.detail = "not played";
  } else {
    first.met = f->wins == f->runs && f->worstWinHealth >= kFirstLevelHealth &&
                f->slowestWin <= kFirstLevelSeconds;
    first.detail = std::to_string(f->wins) + " of " + std::to_string(f->runs) +
                   " won; least health left " + Fixed(f->worstWinHealth, 0) + ", slowest win " +
                   Fixed(f->slowestWin, 1) + " s";
  }
  checks.push_back(first);

  for (const auto& [scene, levels] : figures) {
    if (scene.rfind("GamePlay", 0) != 0) continue;
    TargetCheck smooth{SceneTitle(scene) + ": no level's novice win rate is more than " +
                       Fixed(kLargestDrop, 0) + " points below the level before"};
    smooth.met = true;
    const LevelFigures* before = nullptr;
    int beforeLevel = 0;
    for (const auto& [level, profiles] : levels) {
      auto p = profiles.find("novice");
      if (p == profiles.end()) continue;
      // Strictly more than 20 points: 80 to 60 passes, 80 to 59.6 does not. The test uses
      // unrounded rates while the detail rounds them, so that drop is reported as 60% after 80%.
      if (before && p->second.winRate < before->winRate - kLargestDrop) {
        smooth.met = false;
        smooth.detail += (smooth.detail.empty() ? "" : "; ") + std::string("level ") +
                         std::to_string(level) + " " + Fixed(p->second.winRate, 0) +
                         "% after level " + std::to_string(beforeLevel) + " " +
                         Fixed(before->winRate, 0) + "%";
      }
      // Moves on even after too large a drop, so a level is compared with the last one that has
      // novice figures, however many levels lie between.
      before = &p->second;
      beforeLevel = level;
    }
    if (smooth.met) smooth.detail = "holds";
    checks.push_back(smooth);
  }

  // The expert stands for a practised player: every level must be his.
  TargetCheck expert{"Expert wins every level in every seed"};
  // Counts pairs of scene and level with expert figures, in all scenes and not just the campaigns.
  int played = 0;
  for (const auto& [scene, levels] : figures)
    for (const auto& [level, profiles] : levels) {
      auto p = profiles.find("expert");
      if (p == profiles.end()) continue;
      ++played;
      if (p->second.wins == p->second.runs) continue;
      expert.detail += (expert.detail.empty() ? "" : "; ") + SceneTitle(scene) + " level " +
                       std::to_string(level) + " " + std::to_string(p->second.wins) + " of " +
                       std::to_string(p->second.runs);
    }
  // Up to here the detail holds only levels with a lost run, so empty means all counted levels
  // were won in full. This must be read before the summaries below fill the detail.
  expert.met = played > 0 && expert.detail.empty();
  if (played == 0)
    expert.detail = "not played";
  else if (expert.met)
    expert.detail = std::to_string(played) + " levels, every run won";
  checks.push_back(expert);
  return checks;
}

std::string DifficultyMarkdown(const Figures& figures, const std::vector<TargetCheck>& checks,
                               const std::string& howMade) {
  std::ostringstream md;
  md << "# Difficulty\n\n"
     << "Made by `scripts/playtest.sh`: the autoplay bot (docs/autoplay.md) plays every level "
        "headless with each profile and several seeds, touching only the on-screen controls. "
     << howMade << "\n\n"
     << "Time is seconds of play from the moment the bot has control (after the briefing); "
        "time to win and health left are medians over the won runs, shots the median over all "
        "runs, accuracy the share of all shots that hit an enemy.\n\n"
     << "![Win rate and time to win by level](difficulty.png)\n\n## Targets\n\n";
  for (const TargetCheck& c : checks)
    md << "- " << (c.met ? "Met" : "**Not met**") << ": " << c.what << " (" << c.detail << ").\n";
  for (const auto& [scene, levels] : figures) {
    md << "\n## " << SceneTitle(scene) << "\n\n"
       << "| Level | Profile | Win rate | Time to win (s) | Health left | Shots | Accuracy |\n"
       << "|---:|---|---:|---:|---:|---:|---:|\n";
    // Time and health are medians over won runs, so a row without a win shows "-" for both; shots
    // and accuracy cover all runs and are printed regardless. A rate of 40 from two wins in five
    // runs reads "40% (2/5)".
    for (const auto& [level, profiles] : levels)
      for (const auto& [profile, f] : profiles)
        md << "| " << level << " | " << profile << " | " << Fixed(f.winRate, 0) << "% (" << f.wins
           << "/" << f.runs << ") | " << (f.wins ? Fixed(f.medianTime, 1) : "-") << " | "
           << (f.wins ? Fixed(f.medianHealth, 0) : "-") << " | " << Fixed(f.medianShots, 0) << " | "
           << Fixed(f.accuracy, 0) << "% |\n";
  }
  return md.str();
}

}  // namespace playtest
