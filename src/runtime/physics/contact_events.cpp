// What began and stopped touching in a step: bodies entering and leaving
// trigger volumes, and debris striking things.
#include <algorithm>

#include "runtime/physics/bullet_math.h"
#include "runtime/physics/tree_walk.h"
#include "runtime/physics/world_impl.h"

namespace eng::phys {

using detail::Body;
using detail::Kind;
using detail::ToGlm;

namespace {

// Bullet may also report points where the shapes are still slightly apart, so only a distance of
// zero or less counts as touching.
class TouchCallback : public btCollisionWorld::ContactResultCallback {
 public:
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() <= 0) touching = true;
    return 0;
  }
  bool touching = false;
};

// Static bodies and other triggers set nothing off.
bool CanEnterTriggers(Kind k) {
  return k == Kind::Character || k == Kind::Dynamic || k == Kind::Kinematic;
}

}  // namespace

// Compares who is inside each enabled trigger now with who was inside after the last step. With
// inside {3, 7} and now {7, 9}, 9 enters, 3 exits and 7 gives no event.
void PhysicsWorld::Impl::CollectTriggerEvents() {
  std::vector<BodyId> now;
  for (BodyId tid : triggers) {
    Body& t = *Find(tid);
    if (!t.enabled) continue;
    auto* ghost = static_cast<btGhostObject*>(t.object.get());
    now.clear();
    // The ghost's list holds everything whose bounds overlap; the pair test
    // settles whether the shapes really do.
    for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
      btCollisionObject* o = ghost->getOverlappingObject(i);
      const Body* other = Body::Of(o);
      // Characters are found in the crowd below, guests of the broad phase or not.
      if (!other->enabled || !CanEnterTriggers(other->kind) || other->character) continue;
      TouchCallback cb;
      world.contactPairTest(ghost, o, cb);
      if (cb.touching) now.push_back(other->id);
    }
    btVector3 lo, hi;
    ghost->getCollisionShape()->getAabb(ghost->getWorldTransform(), lo, hi);
    // Boxes in the crowd's tree are padded by a margin, so a leaf found here is only a candidate
    // and takes the same exact test.
    const btDbvt* trees[] = {&crowd};
    detail::ForEachOverlapping(trees, lo, hi, [&](const btDbvtNode* leaf) {
      Body& other = *static_cast<Body*>(leaf->data);
      TouchCallback cb;
      world.contactPairTest(ghost, other.object.get(), cb);
      if (cb.touching) now.push_back(other.id);
    });
    // The binary searches below need both lists sorted, and t.inside keeps this order until the
    // next step.
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    for (BodyId id : now)
      if (!std::binary_search(t.inside.begin(), t.inside.end(), id))
        enters.emplace_back(t.user, Find(id)->user);
    // Bodies removed or switched off were already taken out of the list by ForgetOverlapsOf, so
    // they leave without an exit event.
    for (BodyId id : t.inside)
      if (!std::binary_search(now.begin(), now.end(), id))
        if (Body* gone = Find(id)) exits.emplace_back(t.user, gone->user);
    t.inside = now;
  }
}

// Reports a pair only in the step its touch begins. Pairs that have parted drop out of touching at
// the end, so a piece that bounces and lands again is reported again.
void PhysicsWorld::Impl::CollectImpacts() {
  std::vector<std::pair<BodyId, BodyId>> now;
  int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const Body* a = Body::Of(m->getBody0());
    const Body* b = Body::Of(m->getBody1());
    // Puts the debris in a; if neither body is dynamic, the next line drops the pair.
    if (a->kind != Kind::Dynamic) std::swap(a, b);
    if (a->kind != Kind::Dynamic || b->kind == Kind::Trigger) continue;
    int touchingPoint = -1;
    for (int p = 0; p < m->getNumContacts() && touchingPoint < 0; ++p)
      if (m->getContactPoint(p).getDistance() <= 0.f) touchingPoint = p;
    if (touchingPoint < 0) continue;
    // Bullet may hold the two bodies in either order, so the smaller id goes first: 9 against 4
    // and 4 against 9 both become (4, 9).
    auto key = std::minmax(a->id, b->id);
    now.emplace_back(key.first, key.second);
    if (std::binary_search(touching.begin(), touching.end(), now.back())) continue;
    Impact hit;
    hit.user = a->user;
    hit.other = b->user;
    hit.point = ToGlm(m->getContactPoint(touchingPoint).getPositionWorldOnB());
    // By now the solver has already changed the velocity, so the speed comes from the copy Step
    // took beforehand. It is the full length of that velocity, not just the part along the
    // contact.
    hit.speed = glm::length(a->velocityBeforeStep);
    impacts.push_back(hit);
  }
  std::sort(now.begin(), now.end());
  touching = std::move(now);
}

}  // namespace eng::phys
