// Every key the game keeps in the saved store, spelled as the stored format
// has them (misspellings included: "compaign2" is not "campaign2Completed").
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/prefs.h"

namespace game::keys {

// Settings: 1 on (high), 2 off (low); 0 means never written.
inline constexpr std::string_view kMusic = "music";
inline constexpr std::string_view kSoundFx = "soundfx";
inline constexpr std::string_view kMinimap = "minimap";
inline constexpr std::string_view kQuality = "Quality";

// Weapons and cash.
inline constexpr std::string_view kEarnings = "Earnings";
inline constexpr std::string_view kGun = "Gun";  // the equipped weapon, 1..5
inline constexpr std::array<std::string_view, 7> kGunOwned = {"",     "",     "Gun2", "Gun3",
                                                              "Gun4", "Gun5", "Gun6"};

// Campaign progress.
inline constexpr std::array<std::string_view, 4> kUnlockedLevels = {"", "GamePlay1", "GamePlay2",
                                                                    "GamePlay3"};
inline constexpr std::array<std::string_view, 5> kCompleted = {
    "", "campaign1Completed", "campaign2Completed", "campaign3Completed", "campaign4Completed"};
inline constexpr std::string_view kCampaign2Bought = "compaign2";
inline constexpr std::string_view kCampaign3Bought = "compaign3";
// A level's best winning time in milliseconds: the prefix, the campaign, "_"
// and the level ("BestTime1_3"), written with the won level's progress.
inline constexpr std::string_view kBestTimePrefix = "BestTime";

// Level choice.
inline constexpr std::string_view kCurrentLevel = "currentLevel";
inline constexpr std::array<std::string_view, 3> kLastLevel = {"Level", "Level1", "Level2"};
inline constexpr std::string_view kUnlockedLevel = "UnlockedLevel";
inline constexpr std::string_view kUnlockLevelAdd = "unlockleveladd";
inline constexpr std::string_view kMode = "Mode";
inline constexpr std::string_view kFirstLevelText = "1";  // the one text key

// Advertising.
inline constexpr std::string_view kBannerShown = "PAK";

}  // namespace game::keys

namespace game {

inline int32_t GetPref(std::string_view key) {
  return eng::Prefs().GetInt(key);
}

// Levels per campaign.
inline constexpr int32_t kLevelsPerCampaign = 20;
// A stored number used as a level, a count or a price, read within what the
// game can play, so a hand-edited or damaged store (-1, INT_MAX) neither
// locks level 1 nor overflows the arithmetic on it. Only reads: the stored
// value stays until the game writes the key for its own reasons.
inline int32_t ClampedPref(std::string_view key, int32_t lowest, int32_t highest) {
  const int32_t v = GetPref(key);
  return v < lowest ? lowest : v > highest ? highest : v;
}
// The level being played or picked: 0 (never chosen) to the last level.
inline int32_t LevelPref(std::string_view key) {
  return ClampedPref(key, 0, kLevelsPerCampaign);
}
// How many levels are open or done: one past the last level at most.
inline int32_t CountPref(std::string_view key, int32_t lowest = 0) {
  return ClampedPref(key, lowest, kLevelsPerCampaign + 1);
}
inline void SetPref(std::string_view key, int32_t value) {
  eng::Prefs().SetInt(key, value);
}
// Writes `initial` when the key reads 0 (never written) and returns the value.
inline int32_t InitPref(std::string_view key, int32_t initial) {
  int32_t v = GetPref(key);
  if (v == 0) {
    SetPref(key, initial);
    v = initial;
  }
  return v;
}
// The two-state toggle rule: 2 when it reads 1, else 1.
inline int32_t TogglePref(std::string_view key) {
  int32_t next = GetPref(key) == 1 ? 2 : 1;
  SetPref(key, next);
  return next;
}
// Gated sounds play only when "soundfx" reads exactly 1.
inline bool SoundFxOn() {
  return GetPref(keys::kSoundFx) == 1;
}

}  // namespace game
