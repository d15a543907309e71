/*
 * Turns the bot's text output into figures in two steps: ReadRuns parses each result line into a
 * Run, then Summarise groups the runs by scene, level and profile and reduces each group to one
 * LevelFigures. A malformed field ends the whole read with an exception, so no figures are made
 * from half a file. Nothing is kept between calls.
 */
#include "playtest/play_results.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace playtest {

namespace {
// std::stof stops at the first character it cannot use, so "12abc" gives used = 2 of 5 and is
// refused. Its own exceptions are swallowed so that every bad number ends in the same message with
// line and key.
float Number(const std::string& key, const std::string& value, int line) {
  try {
    size_t used = 0;
    const float v = std::stof(value, &used);
    if (used == value.size()) return v;
  } catch (const std::exception&) {
  }
  throw std::runtime_error("line " + std::to_string(line) + ": " + key + "=\"" + value +
                           "\" is not a number");
}
}  // namespace

std::vector<Run> ReadRuns(std::istream& in) {
  std::vector<Run> runs;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    // rfind with position 0 tests only the start of the line; the 9 below is the length of this
    // prefix.
    if (text.rfind("autoplay ", 0) != 0) continue;
    std::istringstream words(text.substr(9));
    Run r;
    std::string word;
    // Words split at white space, so a value cannot hold a space. An unknown key is ignored, and
    // of a repeated key the last value stays.
    while (words >> word) {
      const size_t eq = word.find('=');
      if (eq == std::string::npos)
        throw std::runtime_error("line " + std::to_string(line) + ": \"" + word +
                                 "\" is not key=value");
      const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
      if (key == "scene")
        r.scene = value;
      else if (key == "profile")
        r.profile = value;
      else if (key == "outcome")
        r.outcome = value;
      else if (key == "level")
        r.level = int(Number(key, value, line));
      else if (key == "seed")
        r.seed = int(Number(key, value, line));
      else if (key == "time")
        r.time = Number(key, value, line);
      else if (key == "health")
        r.health = Number(key, value, line);
      else if (key == "shots")
        r.shots = int(Number(key, value, line));
      else if (key == "hits")
        r.hits = int(Number(key, value, line));
      else if (key == "kills")
        r.kills = int(Number(key, value, line));
      else if (key == "target")
        r.target = int(Number(key, value, line));
    }
    // Only these three must be present; a missing number keeps the default 0 from Run.
    for (const auto& [name, v] :
         {std::pair{"scene", &r.scene}, {"profile", &r.profile}, {"outcome", &r.outcome}})
      if (v->empty())
        throw std::runtime_error("line " + std::to_string(line) + ": no " + name + "=");
    runs.push_back(r);
  }
  return runs;
}

// Works on its own copy, since sorting reorders it. An even count averages the middle two: 1, 3,
// 10, 20 gives 6.5.
float Median(std::vector<float> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5f * (v[n / 2 - 1] + v[n / 2]);
}

Figures Summarise(const std::vector<Run>& runs) {
  // The groups hold pointers into runs, which must stay unchanged until the figures are made. A
  // group exists only once a run is put in it, so f.runs is at least 1 at the division below.
  std::map<std::string, std::map<int, std::map<std::string, std::vector<const Run*>>>> groups;
  for (const Run& r : runs) groups[r.scene][r.level][r.profile].push_back(&r);
  Figures out;
  for (const auto& [scene, levels] : groups)
    for (const auto& [level, profiles] : levels)
      for (const auto& [profile, list] : profiles) {
        LevelFigures f;
        std::vector<float> times, health, shots;
        int allShots = 0, allHits = 0;
        for (const Run* r : list) {
          ++f.runs;
          shots.push_back(float(r->shots));
          allShots += r->shots;
          allHits += r->hits;
          // Runs not won still count towards runs, shots and accuracy, but not towards time and
          // health.
          if (r->outcome != "won") continue;
          ++f.wins;
          times.push_back(r->time);
          health.push_back(r->health);
        }
        f.winRate = 100.f * f.wins / f.runs;
        f.medianTime = Median(times);
        f.medianHealth = Median(health);
        f.medianShots = Median(shots);
        // Pooled over the group, not averaged per run: 1 hit of 1 shot and 0 of 9 give 10 percent,
        // not 50.
        f.accuracy = allShots ? 100.f * allHits / allShots : 0;
        f.worstWinHealth = health.empty() ? 0 : *std::min_element(health.begin(), health.end());
        f.slowestWin = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
        out[scene][level][profile] = f;
      }
  return out;
}

}  // namespace playtest
