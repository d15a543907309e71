#pragma once

#include "platform/shooter.h"

namespace game {

// Seconds a weapon's reserve stays empty before it refills.
constexpr float kDryRefillDelay = 2;

// Running out of rounds is never the end of a mission: once the current
// weapon's reserve has been empty for kDryRefillDelay seconds of game time,
// it refills with one magazine, so the player can always reload and shoot
// again however much he misses. Called every frame of the weapon set.
void RefillDryReserve(shooter::ShooterWeaponSet& set);

}  // namespace game
