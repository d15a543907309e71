// Meshes wholly behind a big opaque box need not be drawn at all. On a
// software rasterizer each draw costs the game's thread its vertices and
// setup, and its pixels cost the rasterizer a depth test each, for nothing;
// in play about half of the opaque meshes in view stand behind a wall.
#pragma once

#include <glm/glm.hpp>

namespace eng::desktop {

struct Bounds {
  glm::vec3 min{0}, max{0};
};

// The world box round a unit mesh (one unit across, centred) under `model`.
Bounds WorldBounds(const glm::mat4& model);

// True when every line from `eye` to a point of `box` passes through a face
// of `occluder` that faces the eye, so an opaque `occluder` hides all of it.
// False whenever in doubt: the eye inside the occluder's slab on every axis,
// or the box reaching round, across or in front of the face. A face nearer
// to the eye than `clearance` is not trusted: the near plane may cut a hole
// in it.
bool HiddenBehind(const Bounds& occluder, const Bounds& box, glm::vec3 eye, float clearance = 0);

}  // namespace eng::desktop
