// Walks bounding-volume trees (the broad phase's and the crowd's) along a
// ray, near parts first, and stops descending past the nearest hit found so
// far. Bullet's own walk visits everything the whole ray passes, which for a
// shot across the level is most of it.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <array>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace eng::phys::detail {

// The level's trees: the broad phase keeps a set for what moves and one for
// what has come to rest.
inline std::array<const btDbvt*, 2> TreesOf(const btDbvtBroadphase& broadphase) {
  return {&broadphase.m_sets[0], &broadphase.m_sets[1]};
}

// Leaves are visited whose bounds, grown by the moving shape's own bounds
// [growLo, growHi] about its centre (zero for a ray), the ray from `from`
// along unit `dir` enters within `limit`. visit(leaf) returns the new limit:
// the distance of its hit, or the limit it was given.
template <class Visit>
float WalkAlongRay(std::span<const btDbvt* const> trees, glm::vec3 from, glm::vec3 dir, float limit,
                   glm::vec3 growLo, glm::vec3 growHi, Visit&& visit) {
  constexpr float kHuge = 1e18f;
  glm::vec3 inv;
  for (int i = 0; i < 3; ++i) inv[i] = dir[i] == 0.f ? kHuge : 1.f / dir[i];

  // Slab test without early exits: cheaper than branching on every axis.
  const glm::vec3 lo = -growHi - from, hi = -growLo - from;
  auto enter = [&](const btDbvtNode* n, float& t) {
    const btVector3& mn = n->volume.Mins();
    const btVector3& mx = n->volume.Maxs();
    float ax = (float(mn.x()) + lo.x) * inv.x, bx = (float(mx.x()) + hi.x) * inv.x;
    float ay = (float(mn.y()) + lo.y) * inv.y, by = (float(mx.y()) + hi.y) * inv.y;
    float az = (float(mn.z()) + lo.z) * inv.z, bz = (float(mx.z()) + hi.z) * inv.z;
    float tmin =
        std::max(std::max(std::min(ax, bx), std::min(ay, by)), std::max(std::min(az, bz), 0.f));
    float tmax =
        std::min(std::min(std::max(ax, bx), std::max(ay, by)), std::min(std::max(az, bz), limit));
    t = tmin;
    return tmin <= tmax;
  };

  struct Entry {
    const btDbvtNode* node;
    float t;
  };
  thread_local std::vector<Entry> stack;
  stack.clear();
  for (const btDbvt* tree : trees) {
    float t;
    if (tree->m_root && enter(tree->m_root, t)) stack.push_back({tree->m_root, t});
  }
  while (!stack.empty()) {
    Entry e = stack.back();
    stack.pop_back();
    if (e.t > limit) continue;
    if (e.node->isleaf()) {
      limit = visit(e.node, limit);
      continue;
    }
    Entry kids[2];
    int count = 0;
    for (const btDbvtNode* child : e.node->childs) {
      float t;
      if (enter(child, t)) kids[count++] = {child, t};
    }
    if (count == 2 && kids[0].t < kids[1].t) std::swap(kids[0], kids[1]);
    for (int i = 0; i < count; ++i) stack.push_back(kids[i]);  // nearer one on top
  }
  return limit;
}

// Calls visit(leaf) for every leaf whose bounds overlap [lo, hi].
template <class Visit>
void ForEachOverlapping(std::span<const btDbvt* const> trees, const btVector3& lo,
                        const btVector3& hi, Visit&& visit) {
  auto overlaps = [&](const btDbvtNode* n) {
    const btVector3& mn = n->volume.Mins();
    const btVector3& mx = n->volume.Maxs();
    return mn.x() <= hi.x() && mx.x() >= lo.x() && mn.y() <= hi.y() && mx.y() >= lo.y() &&
           mn.z() <= hi.z() && mx.z() >= lo.z();
  };
  thread_local std::vector<const btDbvtNode*> stack;
  stack.clear();
  for (const btDbvt* tree : trees)
    if (tree->m_root && overlaps(tree->m_root)) stack.push_back(tree->m_root);
  while (!stack.empty()) {
    const btDbvtNode* n = stack.back();
    stack.pop_back();
    if (n->isleaf()) {
      visit(n);
      continue;
    }
    for (const btDbvtNode* child : n->childs)
      if (overlaps(child)) stack.push_back(child);
  }
}

// The broad phase's leaves hold its proxies.
inline const btBroadphaseProxy* ProxyOf(const btDbvtNode* leaf) {
  return static_cast<const btBroadphaseProxy*>(leaf->data);
}

}  // namespace eng::phys::detail
