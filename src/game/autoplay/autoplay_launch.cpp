#include "game/autoplay/autoplay_launch.h"

#include "game/autoplay/autoplay_bot.h"
#include "game/launch.h"
#include "game/mission/game_controller.h"

namespace game {

void KeepAutoplayOn(bool reportAndQuit) {
  // Each scene is looked at once, right after it loads (a reload, as Retry
  // makes, starts its clock again).
  static double sinceLoad = -1;
  static bool looked = false;
  const double t = eng::time::TimeSinceLevelLoad();
  if (t < sinceLoad) looked = false;
  sinceLoad = t;
  if (looked) return;
  looked = true;
  const Launch& launch = CurrentLaunch();
  if (launch.autoplay.empty() || !eng::FindObjectOfType<GameController>()) return;
  AutoplayBot::Begin(launch.autoplay, int(launch.seed))->report = reportAndQuit;
}

}  // namespace game
