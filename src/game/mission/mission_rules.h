// The per-level numbers of a mission, kept apart from the components so the
// rules can be checked on their own.
#pragma once

#include <string_view>
#include <vector>

namespace game::mission {

// Kills that win level `level`: five more than the level up to level 10,
// sixteen more from level 11 on (so 15 at level 10 jumps to 27 at level 11).
inline int KillTarget(int level) {
  return level <= 10 ? level + 5 : level + 16;
}

// Odd levels use the first enemy pack, even ones the second.
inline int PackForLevel(int level) {
  return level % 2 != 0 ? 1 : 2;
}

// How well the enemies of a level shoot: the chance that a shot of theirs
// hits is the campaign's own (set in its scene) times this. It rises evenly
// over levels 1 to 10 and again over levels 11 to 20; at level 11 the kill
// target jumps from 15 to 27, so the second half starts lower, the aim of
// each enemy making up for how many more of them there are.
inline constexpr float kFirstLevelStrength = 0.4f;  // level 1
inline constexpr float kTenthLevelStrength = 0.5f;  // level 10
inline constexpr float kEleventhLevelStrength = 0.2f;
inline constexpr float kLastLevelStrength = 0.3f;  // level 20
inline float EnemyStrength(int level) {
  const int l = level < 1 ? 1 : level > 20 ? 20 : level;
  if (l <= 10)
    return kFirstLevelStrength + (kTenthLevelStrength - kFirstLevelStrength) * float(l - 1) / 9.f;
  return kEleventhLevelStrength +
         (kLastLevelStrength - kEleventhLevelStrength) * float(l - 11) / 9.f;
}

// A scene may list its own strength for each level (entry L - 1), tuned
// with the play-test; a level it does not list keeps the rise above.
inline float EnemyStrength(int level, const std::vector<float>& perLevel) {
  if (level >= 1 && level <= int(perLevel.size()) && perLevel[level - 1] >= 0)
    return perLevel[level - 1];
  return EnemyStrength(level);
}

// Deaths since the last wave that call the next one (exactly this many).
inline constexpr int kWaveDeaths = 13;

// Records a won level in the campaign progress of `scene` ("GamePlay1" to
// "GamePlay3"; any other scene records nothing) and, given the run's time in
// seconds, the level's best time (campaigns 1 to 4). Returns whether that
// time is a new best.
bool RecordProgress(std::string_view scene, double runSeconds = -1);

// Whether the success panel offers Next for the saved level.
bool NextOffered();

}  // namespace game::mission
