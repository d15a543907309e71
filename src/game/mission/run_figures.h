// The figures of one mission run, shown on the success and failure panels:
// kills against the target, time in play, accuracy, health left, and the
// best winning time of the level, kept in the saved store.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game::mission {

// Counted by the framework hooks while the player is in play; reset when the
// mission's HUD starts.
struct RunFigures {
  double seconds = 0;  // game time with the player in control
  int shots = 0;       // trigger pulls that fired a round
  int hits = 0;        // of those, the ones that struck an enemy
};
inline RunFigures runFigures;

// Whole percent of shots that hit, rounded down; 0 with no shots.
int AccuracyPercent(int shots, int hits);

// Minutes, seconds and tenths: "0:42.5", "12:03.0".
std::string ClockText(double seconds);

// The campaign a mission scene plays ("GamePlay1" to "GamePlay4"), 0 for any
// other scene (the training range has no best time).
int CampaignOfScene(std::string_view scene);

// The store key of a level's best winning time, in milliseconds; it reads 0
// until the level has been won.
std::string BestTimeKey(int campaign, int level);

// Writes the run's time as the level's best when it beats the stored one (or
// none is stored). Returns whether it did. RecordProgress calls it inside
// the batch that records the won level's progress.
bool RecordBestTime(std::string_view scene, int level, double seconds);

// The stored best time of the level in seconds, 0 when there is none.
double BestTime(std::string_view scene, int level);

// One read-out of the results row: a caption over a value.
struct ResultCell {
  std::string caption;
  std::string value;
};

// Kills, time, accuracy, health and best time, in that order.
std::vector<ResultCell> ResultCells(int kills, int target, const RunFigures& run, float health,
                                    double bestSeconds, bool newBest);

}  // namespace game::mission
