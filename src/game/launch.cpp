#include "game/launch.h"

#include "platform/shooter.h"

namespace game {

namespace {
Launch g_launch;
}

void Configure(const Launch& launch) {
  g_launch = launch;
  // Every run starts its dice from the seed, so a seed repeats a run exactly.
  shooter::SeedRandom(launch.seed);
}
const Launch& CurrentLaunch() {
  return g_launch;
}

}  // namespace game
