// The bot's runs as the play-test gathers them: one result line per run,
// and the figures of each level and profile.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

namespace playtest {

struct Run {
  std::string scene;  // GamePlay1..4 or TrainingMode
  int level = 0;
  std::string profile;
  int seed = 0;
  std::string outcome;  // won, lost, timeout
  float time = 0;       // seconds of play
  float health = 0;
  int shots = 0, hits = 0, kills = 0, target = 0;
};

// Reads the lines "autoplay scene=... level=... outcome=..." the bot prints;
// other lines are passed over. Throws std::runtime_error naming the line
// number and the field of a result line that is wrong.
std::vector<Run> ReadRuns(std::istream& in);

struct LevelFigures {
  int runs = 0, wins = 0;
  float winRate = 0;       // percent
  float medianTime = 0;    // of the wins; 0 without any
  float medianHealth = 0;  // left after the wins
  float medianShots = 0;   // over all runs
  float accuracy = 0;      // percent of all shots that hit
  float worstWinHealth = 0, slowestWin = 0;
};

// Key: scene, then level, then profile.
using Figures = std::map<std::string, std::map<int, std::map<std::string, LevelFigures>>>;
Figures Summarise(const std::vector<Run>& runs);

float Median(std::vector<float> values);

}  // namespace playtest
