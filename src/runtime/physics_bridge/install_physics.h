// Puts a physics world behind the scene's colliders, bodies and walking
// characters: each fixed step moves what the game moved, steps the
// simulation, writes back what physics moved and delivers trigger entries
// and exits to the components of both objects.
#pragma once

#include "runtime/core/world.h"
#include "runtime/physics/physics_world.h"

namespace eng {

void InstallPhysics(World& world);
// The physics world of the current world; null when none is installed.
phys::PhysicsWorld* CurrentPhysics();

}  // namespace eng
