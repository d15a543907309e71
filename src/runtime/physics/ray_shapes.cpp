/*
 * Solves ray hits in closed form, with no iteration and no state kept between calls. IntersectRay
 * turns away a start inside the shape, then picks the solver by kind. The harder solvers lean on
 * the simpler ones: a capsule is a cylinder side plus two calls to the sphere test, and a rounded
 * box is a grown plain box whose edges and corners are settled by twelve capsules.
 */
#include "runtime/physics/ray_shapes.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace eng::phys::detail {

// Intersects the t ranges in which the ray lies between each pair of faces: the latest entry is
// the hit and its axis gives the normal. With half 1, o (-3,0,0) and d (1,0,0), x gives 2 to 4, so
// t is 2 and the normal (-1,0,0).
std::optional<LocalHit> RayBox(glm::vec3 half, glm::vec3 o, glm::vec3 d, float maxT) {
  float tEnter = -INFINITY, tExit = INFINITY;
  int axis = -1;
  float sign = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces never crosses them, so it either misses outright or this axis
    // sets no bound; dividing by d[i] here could give NaN.
    if (std::abs(d[i]) < 1e-12f) {
      if (o[i] < -half[i] || o[i] > half[i]) return std::nullopt;
      continue;
    }
    float inv = 1.f / d[i];
    float t0 = (-half[i] - o[i]) * inv, t1 = (half[i] - o[i]) * inv;
    float s = -1;  // entering through the -half face
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > tEnter) {
      tEnter = t0;
      axis = i;
      sign = s;
    }
    tExit = std::min(tExit, t1);
  }
  // A negative tEnter means the start is inside or the box lies behind; axis stays -1 when d is
  // practically zero.
  if (axis < 0 || tEnter > tExit || tEnter < 0 || tEnter > maxT) return std::nullopt;
  glm::vec3 n(0.f);
  n[axis] = sign;
  return LocalHit{tEnter, n};
}

std::optional<LocalHit> RaySphere(glm::vec3 c, float r, glm::vec3 o, glm::vec3 d, float maxT) {
  glm::vec3 m = o - c;
  float a = glm::dot(d, d), b = glm::dot(m, d), k = glm::dot(m, m) - r * r;
  if (k <= 0 || b > 0) return std::nullopt;  // inside, or pointing away
  float disc = b * b - a * k;
  if (disc < 0) return std::nullopt;
  float t = (-b - std::sqrt(disc)) / a;
  if (t < 0 || t > maxT) return std::nullopt;
  return LocalHit{t, glm::normalize(o + d * t - c)};
}

std::optional<LocalHit> RayCapsule(float r, float half, glm::vec3 o, glm::vec3 d, float maxT) {
  glm::vec3 axisPoint(0, std::clamp(o.y, -half, half), 0);
  if (glm::dot(o - axisPoint, o - axisPoint) <= r * r) return std::nullopt;
  std::optional<LocalHit> best;
  // The side: an infinite cylinder about Y, kept between the caps' centres.
  float a = d.x * d.x + d.z * d.z;
  if (a > 1e-12f) {
    float b = o.x * d.x + o.z * d.z, k = o.x * o.x + o.z * o.z - r * r;
    float disc = b * b - a * k;
    // From within the infinite cylinder (k <= 0) only a cap can be struck first, so the side is
    // skipped.
    if (k > 0 && b < 0 && disc >= 0) {
      float t = (-b - std::sqrt(disc)) / a;
      float y = o.y + d.y * t;
      if (t >= 0 && t <= maxT && y >= -half && y <= half) {
        glm::vec3 p = o + d * t;
        best = LocalHit{t, glm::normalize(glm::vec3(p.x, 0, p.z))};
      }
    }
  }
  for (float cy : {half, -half}) {
    auto cap = RaySphere(glm::vec3(0, cy, 0), r, o, d, maxT);
    // A cap counts only on its own half; the rest of its sphere is inside
    // the cylinder.
    if (cap && (cy > 0 ? o.y + d.y * cap->t >= cy : o.y + d.y * cap->t <= cy) &&
        (!best || cap->t < best->t))
      best = cap;
  }
  return best;
}

namespace {

// A capsule about the segment through `center` along axis a, caps' centres
// at +-half: the Y-axis capsule with the axes swapped round.
std::optional<LocalHit> RayAxisCapsule(int a, glm::vec3 center, float half, float r, glm::vec3 o,
                                       glm::vec3 d, float maxT) {
  // The cyclic order keeps i, a and j distinct, so the swap preserves lengths and t needs no
  // conversion; only the normal is mapped back.
  int i = (a + 1) % 3, j = (a + 2) % 3;
  glm::vec3 q(o[i] - center[i], o[a] - center[a], o[j] - center[j]);
  glm::vec3 dd(d[i], d[a], d[j]);
  auto hit = RayCapsule(r, half, q, dd, maxT);
  if (!hit) return hit;
  glm::vec3 n;
  n[i] = hit->normal.x;
  n[a] = hit->normal.y;
  n[j] = hit->normal.z;
  hit->normal = n;
  return hit;
}

}  // namespace

std::optional<LocalHit> RayRoundedBox(glm::vec3 half, float r, glm::vec3 o, glm::vec3 d,
                                      float maxT) {
  glm::vec3 nearest = glm::clamp(o, -half, half);
  if (glm::dot(o - nearest, o - nearest) <= r * r) return std::nullopt;
  // The box grown by r is right wherever the entry point lies over a face;
  // over an edge or a corner the rounding decides.
  auto fat = RayBox(half + glm::vec3(r), o, d, maxT);
  // A start in the gap between a rounded edge and the grown box's corner gets no hit from RayBox,
  // yet may still strike the rounding.
  bool insideFat =
      std::abs(o.x) <= half.x + r && std::abs(o.y) <= half.y + r && std::abs(o.z) <= half.z + r;
  if (!fat && !insideFat) return std::nullopt;
  if (fat) {
    glm::vec3 p = o + d * fat->t;
    int outside = 0;
    for (int i = 0; i < 3; ++i)
      if (std::abs(p[i]) > half[i]) ++outside;
    // Beyond the half extents on two or more axes, the grown box overstates the shape. With half 1
    // and r 0.5, a ray along x at y = z = 1.4 enters the grown box but passes 0.57 from the edge,
    // a miss.
    if (outside <= 1) return fat;
  }
  std::optional<LocalHit> best;
  for (int a = 0; a < 3; ++a) {
    int i = (a + 1) % 3, j = (a + 2) % 3;
    for (float si : {-1.f, 1.f})
      for (float sj : {-1.f, 1.f}) {
        glm::vec3 c(0.f);
        c[i] = si * half[i];
        c[j] = sj * half[j];
        // Passing the best t so far as the limit lets farther edges drop out early.
        auto hit = RayAxisCapsule(a, c, half[a], r, o, d, best ? best->t : maxT);
        if (hit && (!best || hit->t < best->t)) best = hit;
      }
  }
  return best;
}

bool ContainsPoint(const Shape& s, glm::vec3 p) {
  switch (s.kind) {
    case Shape::Box:
      return std::abs(p.x) <= s.halfExtents.x && std::abs(p.y) <= s.halfExtents.y &&
             std::abs(p.z) <= s.halfExtents.z;
    case Shape::Sphere:
      return glm::dot(p, p) <= s.radius * s.radius;
    case Shape::Capsule: {
      // Height 2 and radius 0.5 give 0.5; a height under twice the radius clamps to 0, leaving a
      // sphere.
      float half = std::max(0.f, s.height / 2 - s.radius);
      glm::vec3 q = p - glm::vec3(0, std::clamp(p.y, -half, half), 0);
      return glm::dot(q, q) <= s.radius * s.radius;
    }
  }
  return false;
}

std::optional<LocalHit> IntersectRay(const Shape& s, glm::vec3 o, glm::vec3 d, float maxT) {
  // The surface counts as inside, so a ray starting exactly on a face gets no hit, where RayBox
  // alone could report t = 0.
  if (ContainsPoint(s, o)) return std::nullopt;
  switch (s.kind) {
    case Shape::Box:
      return RayBox(s.halfExtents, o, d, maxT);
    case Shape::Sphere:
      return RaySphere(glm::vec3(0.f), s.radius, o, d, maxT);
    case Shape::Capsule:
      return RayCapsule(s.radius, std::max(0.f, s.height / 2 - s.radius), o, d, maxT);
  }
  return std::nullopt;
}

}  // namespace eng::phys::detail
