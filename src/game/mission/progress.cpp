#include <string>

#include "game/mission/mission_rules.h"
#include "game/mission/run_figures.h"
#include "game/state/pref_keys.h"
#include "platform/engine.h"

namespace game::mission {

namespace {
void LogStatus(std::string_view completedKey) {
  eng::app::Log("add status called  " + std::to_string(LevelPref(keys::kCurrentLevel)) + " : " +
                std::to_string(CountPref(completedKey)));
}
}  // namespace

// Every read takes the stored value at that moment, so a write is seen by
// the reads after it.
void RecordCampaignProgress(std::string_view scene) {
  for (int campaign = 1; campaign <= 3; ++campaign) {
    const std::string_view unlocked = keys::kUnlockedLevels[campaign];
    const std::string_view completed = keys::kCompleted[campaign];
    if (scene != unlocked) continue;
    if (CountPref(unlocked) == LevelPref(keys::kCurrentLevel))
      SetPref(unlocked, CountPref(unlocked) + 1);
    LogStatus(completed);
    if (LevelPref(keys::kCurrentLevel) == CountPref(completed)) {
      LogStatus(completed);
      SetPref(completed, CountPref(completed) + 1);
      // Campaigns 2 and 3 open one more level on a first win.
      if (campaign != 1) SetPref(unlocked, CountPref(unlocked) + 1);
    }
  }
}

bool RecordProgress(std::string_view scene, double runSeconds) {
  // Everything a won mission saves lands in this one batch, so a kill at any
  // moment leaves either the whole win on disk or none of it. Keys a win
  // records in future belong inside it too.
  bool newBest = false;
  eng::Prefs().Batch([&] {
    RecordCampaignProgress(scene);
    if (runSeconds >= 0)
      newBest = RecordBestTime(scene, LevelPref(keys::kCurrentLevel), runSeconds);
  });
  return newBest;
}

bool NextOffered() {
  return LevelPref(keys::kCurrentLevel) <= 19;
}

}  // namespace game::mission
