// Scenario command of the bot:
//   autoplay PROFILE [SEED]   the bot plays the loaded mission from the next frame on
//   autoplay off              it stops and lifts its fingers
// Its figures are fields of @AutoplayBot (outcome, playTime, shots, hits, healthLeft).
#include <cstdlib>
#include <string>
#include <vector>

#include "game/autoplay/autoplay_bot.h"
#include "game/launch.h"
#include "scenario/extensions.h"

namespace game {
namespace {
using Args = std::vector<std::string>;

std::string Check(const Args& a) {
  if (a.size() == 1 && a[0] == "off") return "";
  if (a.empty() || a.size() > 2) return "expected \"autoplay PROFILE [SEED]\" or \"autoplay off\"";
  if (!FindProfile(a[0])) return "no bot profile \"" + a[0] + "\" (expert or novice)";
  if (a.size() == 2) {
    char* end = nullptr;
    std::strtol(a[1].c_str(), &end, 10);
    if (*end != '\0') return "\"" + a[1] + "\" is not a whole number (the seed)";
  }
  return "";
}

scenario::ExtensionOutcome Run(const Args& a) {
  if (a[0] == "off") {
    for (eng::Component* c : eng::FindComponentsOfType(eng::TypeOf<AutoplayBot>(), true))
      eng::Destroy(c->gameObject());
    return {};
  }
  const int seed = a.size() == 2 ? std::atoi(a[1].c_str()) : int(CurrentLaunch().seed);
  AutoplayBot::Begin(a[0], seed);
  return {};
}

[[maybe_unused]] const bool g_registered =
    scenario::RegisterCommand("autoplay", {Check, Run, false});
}  // namespace
}  // namespace game
