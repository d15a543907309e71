#pragma once

#include "runtime/core/world.h"

namespace eng {
// Fills the 3D part of each drawn frame from the scene's cameras, meshes and light.
void InstallRender3D(World& world);
}  // namespace eng
