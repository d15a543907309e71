// Exact ray tests against the three shapes, in the shape's own frame.
// Bullet answers rays with an iterative convex cast, which is both slower and
// a few millimetres off on curved shapes; shots and touch picks want neither.
#pragma once

#include <glm/vec3.hpp>
#include <optional>

#include "runtime/physics/physics_world.h"

namespace eng::phys::detail {

struct LocalHit {
  float t;           // along the ray, in units of the direction's length
  glm::vec3 normal;  // outward, in the shape's frame
};

// Where the ray from `origin` along `dir` first enters the shape within
// [0, maxT]. A ray that starts inside the shape does not hit it.
std::optional<LocalHit> IntersectRay(const Shape& shape, glm::vec3 origin, glm::vec3 dir,
                                     float maxT);

bool ContainsPoint(const Shape& shape, glm::vec3 p);

// The pieces, for rays from outside (a ray starting inside gets no hit):
// a box of half extents `half` about the origin; a sphere about `center`; a
// capsule of radius r about the Y axis whose caps' centres are at +-half; a
// box of half extents `half` grown by r in every direction, corners rounded.
std::optional<LocalHit> RayBox(glm::vec3 half, glm::vec3 o, glm::vec3 d, float maxT);
std::optional<LocalHit> RaySphere(glm::vec3 center, float r, glm::vec3 o, glm::vec3 d, float maxT);
std::optional<LocalHit> RayCapsule(float r, float half, glm::vec3 o, glm::vec3 d, float maxT);
std::optional<LocalHit> RayRoundedBox(glm::vec3 half, float r, glm::vec3 o, glm::vec3 d,
                                      float maxT);

}  // namespace eng::phys::detail
