/*
 * Treats the moving capsule's centre as a point against the grown target. SweepUprightCapsule
 * first measures that point's distance with ToCapsule or ToRoundedBox. Only a point farther out
 * than kTouching goes on to a ray test; otherwise the hit is at t = 0 with the measured normal.
 */
#include "runtime/physics/capsule_sweep.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace eng::phys::detail {

namespace {

// Closer than this counts as touching: the sweep then reports contact at the
// start, and the caller decides by the normal whether the move is blocked.
constexpr float kTouching = 1e-4f;

// The value is negative inside the shape, and the normal points outward.
struct Distance {
  float value;
  glm::vec3 normal;
};

Distance ToCapsule(float r, float half, glm::vec3 o) {
  glm::vec3 q = o - glm::vec3(0, std::clamp(o.y, -half, half), 0);
  float len = glm::length(q);
  // On the axis itself there is no sideways direction, so the normal is up or down.
  return {len - r, len > 1e-6f ? q / len : glm::vec3(0, o.y >= 0 ? 1 : -1, 0)};
}

Distance ToRoundedBox(glm::vec3 half, float r, glm::vec3 o) {
  glm::vec3 c = glm::clamp(o, -half, half);
  glm::vec3 q = o - c;
  float len = glm::length(q);
  if (len > 1e-6f) return {len - r, q / len};
  // Inside the core box: out through the nearest face.
  int axis = 0;
  float depth = INFINITY;
  for (int i = 0; i < 3; ++i) {
    float d = half[i] - std::abs(o[i]);
    if (d < depth) {
      depth = d;
      axis = i;
    }
  }
  glm::vec3 n(0.f);
  n[axis] = o[axis] >= 0 ? 1.f : -1.f;
  // With half extents of 1 and o at (0.9, 0, 0), depth is 0.1 and the value -0.1 - r, along +x.
  return {-depth - r, n};
}

}  // namespace

std::optional<LocalHit> SweepUprightCapsule(const Shape& target, float r, float half, glm::vec3 o,
                                            glm::vec3 d, float maxT) {
  Distance start{};
  switch (target.kind) {
    case Shape::Box: {
      glm::vec3 grown = target.halfExtents + glm::vec3(0, half, 0);
      start = ToRoundedBox(grown, r, o);
      if (start.value > kTouching) return RayRoundedBox(grown, r, o, d, maxT);
      break;
    }
    case Shape::Sphere:
      start = ToCapsule(r + target.radius, half, o);
      if (start.value > kTouching) return RayCapsule(r + target.radius, half, o, d, maxT);
      break;
    case Shape::Capsule: {
      // A height of 2 and radius of 0.5 add 0.5. A height below the diameter adds nothing, as for
      // a sphere.
      float grownHalf = half + std::max(0.f, target.height / 2 - target.radius);
      start = ToCapsule(r + target.radius, grownHalf, o);
      if (start.value > kTouching) return RayCapsule(r + target.radius, grownHalf, o, d, maxT);
      break;
    }
  }
  return LocalHit{0.f, start.normal};
}

}  // namespace eng::phys::detail
