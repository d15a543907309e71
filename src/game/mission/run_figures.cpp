/*
 * Turns a run's raw counts into panel text and keeps best times in the saved store. The scene name
 * gives a campaign number, which with the level forms the store key; campaign 0 is neither read
 * nor written. Times are stored and compared in whole milliseconds.
 */
#include "game/mission/run_figures.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "game/state/pref_keys.h"

namespace game::mission {

int AccuracyPercent(int shots, int hits) {
  if (shots <= 0) return 0;
  // Hits are held between 0 and shots, so the result stays within 0 to 100; 2 of 3 gives 66. The
  // long long product cannot overflow.
  return int(100LL * std::max(0, std::min(hits, shots)) / shots);
}

std::string ClockText(double seconds) {
  // Rounding comes before the split, so 59.96 becomes 600 tenths and reads "1:00.0", not "0:60.0".
  const long tenths = std::lround(std::max(0.0, seconds) * 10);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
  return text;
}

int CampaignOfScene(std::string_view scene) {
  constexpr std::string_view prefix = "GamePlay";
  if (scene.size() != prefix.size() + 1 || scene.substr(0, prefix.size()) != prefix) return 0;
  const char c = scene.back();
  return c >= '1' && c <= '4' ? c - '0' : 0;
}

std::string BestTimeKey(int campaign, int level) {
  return std::string(keys::kBestTimePrefix) + std::to_string(campaign) + "_" +
         std::to_string(level);
}

namespace {
// Milliseconds, kept at least 1 so that a stored time never reads as "none".
int32_t Milliseconds(double seconds) {
  const double ms = std::round(std::max(0.0, seconds) * 1000);
  // Clamped while still a double, as casting an out-of-range value to int32_t is undefined.
  return int32_t(std::clamp(ms, 1.0, double(std::numeric_limits<int32_t>::max())));
}
}  // namespace

bool RecordBestTime(std::string_view scene, int level, double seconds) {
  const int campaign = CampaignOfScene(scene);
  if (campaign == 0) return false;
  const std::string key = BestTimeKey(campaign, level);
  const int32_t run = Milliseconds(seconds), best = GetPref(key);
  // A tie, even one made by rounding to the millisecond, is no new best.
  if (best > 0 && best <= run) return false;
  SetPref(key, run);
  return true;
}

double BestTime(std::string_view scene, int level) {
  const int campaign = CampaignOfScene(scene);
  if (campaign == 0) return 0;
  return std::max(0, GetPref(BestTimeKey(campaign, level))) / 1000.0;
}

std::vector<ResultCell> ResultCells(int kills, int target, const RunFigures& run, float health,
                                    double bestSeconds, bool newBest) {
  // A best time of 0 means none is stored, hence the dashes.
  return {
      {"KILLS", std::to_string(kills) + " / " + std::to_string(std::max(target, 0))},
      {"TIME", ClockText(run.seconds)},
      {"ACCURACY", std::to_string(AccuracyPercent(run.shots, run.hits)) + "%"},
      {"HEALTH", std::to_string(std::lround(std::max(0.f, health)))},
      {newBest ? "NEW BEST" : "BEST", bestSeconds > 0 ? ClockText(bestSeconds) : "--"},
  };
}

}  // namespace game::mission
