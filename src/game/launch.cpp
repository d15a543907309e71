#include "game/launch.h"

namespace game {

namespace {
Launch g_launch;
}

void Configure(const Launch& launch) { g_launch = launch; }
const Launch& CurrentLaunch() { return g_launch; }

}  // namespace game
