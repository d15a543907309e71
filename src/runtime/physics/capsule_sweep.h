// Exact sweeps of an upright capsule (the characters) against the level's
// shapes, in the target's own frame. Moving a capsule against a shape is the
// same as sending its centre as a ray against the shape grown by the
// capsule; for an upright capsule and a box, sphere or capsule that stands
// upright too, that grown shape is a rounded box or a capsule again.
#pragma once

#include <glm/vec3.hpp>
#include <optional>

#include "runtime/physics/ray_shapes.h"

namespace eng::phys::detail {

// The capsule has radius r and its caps' centres at +-half from its centre
// `o`, which moves along `d`. The target's frame must have its Y axis
// vertical (spheres may be turned any way). A capsule that starts touching
// or overlapping the target hits it at once, with the normal pointing out of
// the target the shortest way.
std::optional<LocalHit> SweepUprightCapsule(const Shape& target, float r, float half, glm::vec3 o,
                                            glm::vec3 d, float maxT);

}  // namespace eng::phys::detail
