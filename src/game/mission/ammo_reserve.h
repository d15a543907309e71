#pragma once

#include "platform/shooter.h"

namespace game {

// Seconds a weapon stays dry before its reserve refills.
constexpr float kDryRefillDelay = 2;

// Running dry is never the end of a mission: once the current weapon has no
// round left, neither in the magazine nor in reserve, for kDryRefillDelay
// seconds of game time, its reserve refills with one magazine, so the player
// can always reload and shoot again. Called every frame of the weapon set.
void RefillDryReserve(shooter::ShooterWeaponSet& set);

}  // namespace game
