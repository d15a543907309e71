// The crowd: every character's place in a tree of its own, the separation
// that keeps characters from standing inside one another, and the few that
// join the broad phase while debris flies near them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/physics/bullet_math.h"
#include "runtime/physics/tree_walk.h"
#include "runtime/physics/world_impl.h"

namespace eng::phys {

using detail::Body;
using detail::Character;
using detail::ToBt;
using detail::ToGlm;

namespace {

// How far a character's bounds in the tree reach past its capsule: a walk
// of a few steps then costs no change to the tree.
constexpr float kCrowdMargin = 0.15f;
// How near debris must come (beyond its own travel in a step) for a
// character to take part in the solver's contacts.
constexpr float kGuestReach = 1.f;
constexpr float kLeastShove = 1e-3f;

uint64_t CellKey(int64_t x, int64_t z) {
  return (uint64_t(x) << 32) ^ uint64_t(uint32_t(z));
}

}  // namespace

void PhysicsWorld::Impl::UpdateCrowdLeaf(Body& b) {
  const Character& c = *b.character;
  const glm::vec3 lo = c.foot - glm::vec3(c.radius, 0, c.radius);
  const glm::vec3 hi = c.foot + glm::vec3(c.radius, c.height, c.radius);
  btDbvtVolume box = btDbvtVolume::FromMM(ToBt(lo), ToBt(hi));
  if (!b.crowdLeaf) {
    box.Expand(btVector3(kCrowdMargin, kCrowdMargin, kCrowdMargin));
    b.crowdLeaf = crowd.insert(box, &b);
    return;
  }
  crowd.update(b.crowdLeaf, box, kCrowdMargin);
}

// Characters do not sweep against each other (each would test every
// neighbour with every slide): after they have all moved, any two whose
// capsules overlap are pushed apart sideways, each by its share. One that
// stands still does not give way to one walking into it, so a crowd cannot
// shove a waiting enemy or the player about. Neighbours are found on a grid
// of cells as wide as the widest character, so the cost grows with the
// number of characters, not with its square.
void PhysicsWorld::Impl::SeparateCharacters() {
  if (crowdNow.size() < 2) return;
  float widest = 0;
  for (const Standing& s : standing) widest = std::max(widest, s.radius);
  const float cellSize = 2 * widest;
  // Far beyond any level, and keeps the keys' halves from overflowing.
  auto cellOf = [&](float v) { return int64_t(std::clamp(std::floor(v / cellSize), -1e9f, 1e9f)); };

  // The characters bucketed by cell in a hash table built by counting, so
  // that finding neighbours costs the same for each whatever the crowd's size.
  const size_t count = crowdNow.size();
  int shift = 64;
  while ((size_t(1) << (64 - shift)) < 2 * count) --shift;
  auto bucketOf = [shift](uint64_t key) { return size_t((key * 0x9E3779B97F4A7C15ull) >> shift); };
  thread_local std::vector<uint64_t> keys;
  thread_local std::vector<uint32_t> first, order;
  keys.resize(count);
  first.assign((size_t(1) << (64 - shift)) + 1, 0);
  order.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const glm::vec3 f = standing[i].foot;
    keys[i] = CellKey(cellOf(f.x), cellOf(f.z));
    ++first[bucketOf(keys[i]) + 1];
  }
  for (size_t b = 1; b < first.size(); ++b) first[b] += first[b - 1];
  {
    thread_local std::vector<uint32_t> fill;
    fill.assign(first.begin(), first.end() - 1);
    for (size_t i = 0; i < count; ++i) order[fill[bucketOf(keys[i])]++] = uint32_t(i);
  }

  thread_local std::vector<glm::vec3> push;
  push.assign(count, glm::vec3(0.f));
  auto part = [&](size_t i, size_t j) {
    const Standing& a = standing[i];
    const Standing& b = standing[j];
    if (a.foot.y >= b.foot.y + b.height || b.foot.y >= a.foot.y + a.height) return;
    glm::vec3 apart(b.foot.x - a.foot.x, 0, b.foot.z - a.foot.z);
    const float distance = glm::length(apart);
    const float overlap = a.radius + b.radius - distance;
    if (overlap <= 0) return;
    // Two on the same spot part along a direction of their own, so that a
    // pile of them spreads out rather than along one line.
    const float turn = 2.39996f * float(i * 7 + j);
    apart = distance > 1e-5f ? apart / distance : glm::vec3(std::cos(turn), 0, std::sin(turn));
    const float aShare = a.walks == b.walks ? 0.5f : a.walks ? 1.f : 0.f;
    push[i] -= apart * (overlap * aShare);
    push[j] += apart * (overlap * (1 - aShare));
  };
  // What the neighbour loops read, copied in bucket order: a bucket's
  // characters then lie side by side, and the loops walk memory in order
  // instead of jumping to each neighbour's entry. A crowd mostly stands
  // apart, so a cheap test of the distance (a little generous, so that it
  // never drops a pair that overlaps) passes over most pairs before `part`
  // decides exactly, in the same order of pairs as before.
  thread_local std::vector<uint64_t> bucketKey;
  thread_local std::vector<uint32_t> bucketWho;
  thread_local std::vector<float> bucketX, bucketZ, bucketRadius;
  bucketKey.resize(count);
  bucketWho.resize(count);
  bucketX.resize(count);
  bucketZ.resize(count);
  bucketRadius.resize(count);
  for (size_t k = 0; k < count; ++k) {
    const uint32_t j = order[k];
    bucketKey[k] = keys[j];
    bucketWho[k] = j;
    bucketX[k] = standing[j].foot.x;
    bucketZ[k] = standing[j].foot.z;
    bucketRadius[k] = standing[j].radius;
  }
  // Each pair once: a character meets the later ones of its own cell and
  // everyone in four of its eight neighbouring cells; the other four meet
  // it from their side.
  constexpr int kForward[4][2] = {{0, 1}, {1, -1}, {1, 0}, {1, 1}};
  for (size_t i = 0; i < count; ++i) {
    const glm::vec3 f = standing[i].foot;
    const float radius = standing[i].radius;
    const int64_t x = cellOf(f.x), z = cellOf(f.z);
    for (int n = -1; n < 4; ++n) {
      const uint64_t key = n < 0 ? keys[i] : CellKey(x + kForward[n][0], z + kForward[n][1]);
      const size_t bucket = bucketOf(key);
      const uint32_t end = first[bucket + 1];
      for (uint32_t k = first[bucket]; k < end; ++k) {
        const float dx = bucketX[k] - f.x, dz = bucketZ[k] - f.z;
        const float reach = (radius + bucketRadius[k]) * 1.001f;
        if (dx * dx + dz * dz > reach * reach || bucketKey[k] != key) continue;
        const uint32_t j = bucketWho[k];
        if (n >= 0 || j > i) part(i, j);
      }
    }
  }
  // Overlaps under a millimetre are left for the next step: a packed crowd
  // would otherwise shove everyone in it every step by nothing visible.
  for (uint32_t i = 0; i < crowdNow.size(); ++i)
    if (glm::dot(push[i], push[i]) > kLeastShove * kLeastShove)
      ShoveCharacter(*crowdNow[i], push[i]);
}

// Debris bounces off characters through the solver, which only sees what is
// in the broad phase; characters join it while debris is near and leave
// when it has gone, so that a mission without debris keeps them all out.
void PhysicsWorld::Impl::InviteGuests(float dt) {
  if (dynamics.empty() && guests == 0) return;
  thread_local std::vector<Body*> wanted;
  wanted.clear();
  for (BodyId id : dynamics) {
    Body& d = *Find(id);
    if (!d.enabled) continue;
    btVector3 lo, hi;
    d.object->getCollisionShape()->getAabb(d.object->getWorldTransform(), lo, hi);
    const float speed = float(btRigidBody::upcast(d.object.get())->getLinearVelocity().length());
    const btScalar reach = kGuestReach + speed * dt;
    const btVector3 grow(reach, reach, reach);
    const btDbvt* trees[] = {&crowd};
    detail::ForEachOverlapping(trees, lo - grow, hi + grow, [&](const btDbvtNode* leaf) {
      wanted.push_back(static_cast<Body*>(leaf->data));
    });
  }
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  for (Body* c : characters) {
    Body& b = *c;
    const bool want = b.enabled && std::binary_search(wanted.begin(), wanted.end(), &b);
    if (want == b.guest) continue;
    if (want) {
      world.addCollisionObject(b.object.get(), detail::kGroupCharacter, detail::kGroupDynamic);
      world.updateSingleAabb(b.object.get());
    } else {
      world.removeCollisionObject(b.object.get());
    }
    b.guest = want;
    guests += want ? 1 : -1;
  }
}

}  // namespace eng::phys
