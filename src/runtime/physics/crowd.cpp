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

// A character's cell, keyed so that the cells of one row (one x) sort by z
// and the rows by x: the three cells of a row next to a character's are then
// one run of the sorted list.
struct Cell {
  uint64_t key;
  uint32_t index;  // into the list of characters taking part
  bool operator<(const Cell& o) const { return key < o.key || (key == o.key && index < o.index); }
};

uint64_t CellKey(int64_t x, int64_t z) {
  return (uint64_t(x + (int64_t(1) << 31)) << 32) | uint64_t(z + (int64_t(1) << 31));
}

}  // namespace

void PhysicsWorld::Impl::UpdateCrowdLeaf(Body& b) {
  btVector3 lo, hi;
  b.shape->getAabb(b.object->getWorldTransform(), lo, hi);
  btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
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
  std::vector<Body*> crowdNow;
  crowdNow.reserve(characters.size());
  float widest = 0;
  for (BodyId id : characters) {
    Body* b = Find(id);
    if (!b->enabled) continue;
    crowdNow.push_back(b);
    widest = std::max(widest, b->character->radius);
  }
  if (crowdNow.size() < 2) return;
  const float cellSize = 2 * widest;
  // Far beyond any level, and keeps the keys' halves from overflowing.
  auto cellOf = [&](float v) { return int64_t(std::clamp(std::floor(v / cellSize), -1e9f, 1e9f)); };

  std::vector<Cell> cells;
  cells.reserve(crowdNow.size());
  for (uint32_t i = 0; i < crowdNow.size(); ++i) {
    const glm::vec3 f = crowdNow[i]->character->foot;
    cells.push_back({CellKey(cellOf(f.x), cellOf(f.z)), i});
  }
  std::sort(cells.begin(), cells.end());

  std::vector<glm::vec3> push(crowdNow.size(), glm::vec3(0.f));
  auto part = [&](uint32_t i, uint32_t j) {
    const Character& a = *crowdNow[i]->character;
    const Character& b = *crowdNow[j]->character;
    if (a.foot.y >= b.foot.y + b.height || b.foot.y >= a.foot.y + a.height) return;
    glm::vec3 apart(b.foot.x - a.foot.x, 0, b.foot.z - a.foot.z);
    const float distance = glm::length(apart);
    const float overlap = a.radius + b.radius - distance;
    if (overlap <= 0) return;
    // Two standing on the same spot part along a fixed direction.
    apart = distance > 1e-5f ? apart / distance : glm::vec3(1, 0, 0);
    const bool aWalks = a.move != glm::vec3(0.f), bWalks = b.move != glm::vec3(0.f);
    const float aShare = aWalks == bWalks ? 0.5f : aWalks ? 1.f : 0.f;
    push[i] -= apart * (overlap * aShare);
    push[j] += apart * (overlap * (1 - aShare));
  };
  // Each pair once: a character meets those after it in its own row's run
  // (its cell and the next one along z) and the run of three cells in the
  // next row. Both runs only move forward as the list is walked.
  size_t nextRow = 0;
  for (size_t p = 0; p < cells.size(); ++p) {
    const uint32_t i = cells[p].index;
    const glm::vec3 f = crowdNow[i]->character->foot;
    const int64_t x = cellOf(f.x), z = cellOf(f.z);
    const uint64_t rowEnd = CellKey(x, z + 1);
    for (size_t q = p + 1; q < cells.size() && cells[q].key <= rowEnd; ++q) part(i, cells[q].index);
    const uint64_t nextFrom = CellKey(x + 1, z - 1), nextTo = CellKey(x + 1, z + 1);
    nextRow = std::max(nextRow, p + 1);
    while (nextRow < cells.size() && cells[nextRow].key < nextFrom) ++nextRow;
    for (size_t q = nextRow; q < cells.size() && cells[q].key <= nextTo; ++q)
      part(i, cells[q].index);
  }
  for (uint32_t i = 0; i < crowdNow.size(); ++i)
    if (glm::dot(push[i], push[i]) > 1e-12f) ShoveCharacter(*crowdNow[i], push[i]);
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
  for (BodyId id : characters) {
    Body& b = *Find(id);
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
