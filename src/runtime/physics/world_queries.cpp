// Ray casts, sphere overlaps and lines of sight.
#include <algorithm>
#include <cmath>

#include "runtime/physics/bullet_math.h"
#include "runtime/physics/ray_shapes.h"
#include "runtime/physics/tree_walk.h"
#include "runtime/physics/world_impl.h"

namespace eng::phys {

using detail::Body;
using detail::Kind;
using detail::RayQuery;
using detail::ToBt;
using detail::ToGlm;

namespace {

// "No limit" still needs an end point; nothing in a level is this far away,
// and a longer ray only costs precision.
constexpr float kLongestRay = 10000.f;

// Tests each body the walk along the ray reaches exactly.
class RayTester {
 public:
  // The query is kept by reference, so it must outlive the tester; CastRay holds both for the
  // length of one call.
  RayTester(glm::vec3 origin, glm::vec3 dir, float length, const RayQuery& query, bool all)
      : origin_(origin), dir_(dir), length_(length), query_(query), all_(all) {}

  // A leaf of the level's broad phase. Characters that joined it for the
  // debris are skipped here: the crowd's walk tests them.
  float Level(const btDbvtNode* leaf, float limit) {
    const btBroadphaseProxy* proxy = detail::ProxyOf(leaf);
    // A body joins exactly one group, so one bit in common with the query is enough. Masking the
    // character bit out here keeps a guest character from being hit once in this tree and again in
    // the crowd's.
    if (!(proxy->m_collisionFilterGroup & query_.groups & ~detail::kGroupCharacter)) return limit;
    return Test(static_cast<const btCollisionObject*>(proxy->m_clientObject), limit);
  }
  float Crowd(const btDbvtNode* leaf, float limit) {
    return Test(static_cast<const Body*>(leaf->data)->object.get(), limit);
  }

  std::vector<RayHit> hits;

 private:
  // Returns how far the walk still has to look: the old limit when the body is passed over, the
  // hit's distance when a nearer one was found, or a negative value to end the walk.
  float Test(const btCollisionObject* object, float limit) {
    if (object == query_.exclude) return limit;
    const Body& b = *Body::Of(object);
    if (!(query_.layerMask & (1u << b.layer))) return limit;
    const btTransform& t = object->getWorldTransform();
    // The ray is brought into the body's space because the outline is stored there. The transform
    // only rotates and shifts, so a distance measured there holds in the world too.
    glm::vec3 localOrigin = ToGlm(t.invXform(ToBt(origin_)));
    glm::vec3 localDir = ToGlm(ToBt(dir_) * t.getBasis());  // transposed rotation
    // When collecting, each body is tested over the full ray. Otherwise the limit is the best
    // distance so far: with walls at 8 and 5 on a ray of 10, the limit goes from 10 to 8 to 5.
    auto hit = detail::IntersectRay(b.outline, localOrigin, localDir, all_ ? length_ : limit);
    if (!hit) return limit;
    // A refused hit leaves the limit alone, so bodies behind it can still be found. The filter is
    // not asked when collecting all hits.
    if (!all_ && query_.accept && !(*query_.accept)(b.user)) return limit;
    RayHit h;
    h.distance = hit->t;
    h.point = origin_ + dir_ * hit->t;
    h.normal = ToGlm(t.getBasis() * ToBt(hit->normal));
    h.user = b.user;
    h.body = b.id;
    h.isCharacter = b.kind == Kind::Character;
    if (all_) {
      hits.push_back(h);
      return limit;
    }
    // Replaces the earlier hit, so a nearest-hit cast ends with at most one entry.
    hits.assign(1, h);
    // Below every distance a walk can meet, so it descends no further.
    if (query_.anyHit) return -1.f;
    return hit->t;
  }

  glm::vec3 origin_, dir_;
  float length_;
  const RayQuery& query_;
  bool all_;
};

// Solid level bodies and debris are in the set whatever the flags; only triggers and characters
// are optional.
int RayGroups(bool triggers, bool characters) {
  int g = detail::kGroupStatic | detail::kGroupKinematic | detail::kGroupDynamic;
  if (triggers) g |= detail::kGroupTrigger;
  if (characters) g |= detail::kGroupCharacter;
  return g;
}

// Gathers the bodies that touch the probe. A body can be listed several times, once per contact
// point, so the caller must remove repeats.
class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const btCollisionObject* probe, uint32_t layerMask, int groups)
      : probe_(probe), layerMask_(layerMask), groups_(groups) {}

  // Replaces Bullet's own group and mask test, so the probe needs no filter of its own; pairs
  // refused here never reach the exact test.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != probe_ && (proxy->m_collisionFilterGroup & groups_) &&
           (layerMask_ & (1u << Body::Of(o)->layer));
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // Bullet also reports points that are merely close, with a positive distance; only touching or
    // overlapping ones count.
    if (cp.getDistance() > 0) return 0;
    // Bullet may hand over the probe as either side of the pair.
    const btCollisionObject* other =
        a->getCollisionObject() == probe_ ? b->getCollisionObject() : a->getCollisionObject();
    found.push_back(Body::Of(other));
    return 0;
  }

  std::vector<const Body*> found;

 private:
  const btCollisionObject* probe_;
  uint32_t layerMask_;
  int groups_;
};

}  // namespace

// The direction may have any length: it is normalised here, so maxDist and the reported distances
// are in world units. Hits come back nearest first, and unusable input gives none.
std::vector<RayHit> PhysicsWorld::Impl::CastRay(glm::vec3 origin, glm::vec3 dir, float maxDist,
                                                const RayQuery& query, bool all) const {
  float len = glm::length(dir);
  // The comparisons are negated so that NaN fails them as well: a NaN length or distance returns
  // no hits instead of entering the walk.
  if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDist > 0)) return {};
  dir /= len;
  float dist = std::min(maxDist, kLongestRay);
  RayTester tester(origin, dir, dist, query, all);
  // The level first: what it finds cuts the walk through the crowd short.
  const float limit = detail::WalkAlongRay(
      detail::TreesOf(broadphase), origin, dir, dist, glm::vec3(0.f), glm::vec3(0.f),
      [&](const btDbvtNode* leaf, float l) { return tester.Level(leaf, l); });
  // When any hit will do and the level gave one, the crowd is not walked at all. Otherwise the
  // crowd's walk starts from the limit the level left.
  if ((query.groups & detail::kGroupCharacter) && !(query.anyHit && !tester.hits.empty())) {
    const btDbvt* trees[] = {&crowd};
    detail::WalkAlongRay(trees, origin, dir, limit, glm::vec3(0.f), glm::vec3(0.f),
                         [&](const btDbvtNode* leaf, float l) { return tester.Crowd(leaf, l); });
  }
  std::sort(tester.hits.begin(), tester.hits.end(),
            [](auto& a, auto& b) { return a.distance < b.distance; });
  // The hits are a member of the tester, not a local, so without the move they would be copied.
  return std::move(tester.hits);
}

std::optional<RayHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 dir, float maxDist,
                                            uint32_t layerMask, bool hitTriggers) const {
  auto hits =
      impl_->CastRay(origin, dir, maxDist, {layerMask, RayGroups(hitTriggers, true)}, false);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::optional<RayHit> PhysicsWorld::RaycastFirst(glm::vec3 origin, glm::vec3 dir, float maxDist,
                                                 uint32_t layerMask,
                                                 const std::function<bool(uint64_t)>& accept,
                                                 bool hitTriggers) const {
  RayQuery query{layerMask, RayGroups(hitTriggers, true)};
  // Only the address is kept, which is enough because the cast ends before this call returns.
  query.accept = &accept;
  auto hits = impl_->CastRay(origin, dir, maxDist, query, false);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RayHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 dir, float maxDist,
                                             uint32_t layerMask, bool hitTriggers) const {
  return impl_->CastRay(origin, dir, maxDist, {layerMask, RayGroups(hitTriggers, true)}, true);
}

// Level bodies are found by Bullet's contact test and characters by a walk of the crowd's tree;
// the two lists are then merged into user ids without repeats, ordered by body id.
std::vector<uint64_t> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius,
                                                  uint32_t layerMask, bool hitTriggers) const {
  if (!(radius > 0) || !std::isfinite(radius)) return {};
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  // Characters are left out of this half, or guests in the broad phase would be tested here as
  // well as in the crowd.
  OverlapCallback cb(&probe, layerMask, RayGroups(hitTriggers, false));
  impl_->world.contactTest(&probe, cb);
  // Characters are upright capsules: the sphere touches one when its centre
  // is within both radii of the capsule's axis.
  const btVector3 reach(radius, radius, radius);
  const btDbvt* trees[] = {&impl_->crowd};
  detail::ForEachOverlapping(
      trees, ToBt(center) - reach, ToBt(center) + reach, [&](const btDbvtNode* leaf) {
        const Body& b = *static_cast<const Body*>(leaf->data);
        if (!(layerMask & (1u << b.layer))) return;
        const detail::Character& c = *b.character;
        // Half the length of the capsule's straight part. Height 1.8 and radius 0.4 give 0.5, so
        // the axis runs from 0.4 to 1.4 above the foot.
        const float half = c.height / 2 - c.radius;
        const glm::vec3 mid = c.foot + glm::vec3(0, c.height / 2, 0);
        const glm::vec3 axis(mid.x, std::clamp(center.y, mid.y - half, mid.y + half), mid.z);
        const float touch = radius + c.radius;
        const glm::vec3 gap = center - axis;
        // Squares are compared to save a root: a sphere of radius 1 against a capsule of 0.4
        // touches up to a squared gap of 1.96.
        if (glm::dot(gap, gap) <= touch * touch) cb.found.push_back(&b);
      });
  // Sorting puts repeats side by side, as std::unique needs, and makes the order independent of
  // how the trees were walked.
  std::sort(cb.found.begin(), cb.found.end(),
            [](const Body* a, const Body* b) { return a->id < b->id; });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  std::vector<uint64_t> users;
  for (const Body* b : cb.found)
    if (std::find(users.begin(), users.end(), b->user) == users.end()) users.push_back(b->user);
  return users;
}

bool PhysicsWorld::LineOfSight(glm::vec3 a, glm::vec3 b, uint32_t layerMask,
                               bool charactersBlock) const {
  glm::vec3 d = b - a;
  float len = glm::length(d);
  // Points this close have no usable direction between them, and count as seeing each other.
  if (len < 1e-6f) return true;
  detail::RayQuery query{layerMask, RayGroups(false, charactersBlock)};
  // Only whether the result is empty matters, so the first blocker may end the cast. The length is
  // the gap itself, so nothing beyond b can block.
  query.anyHit = true;
  return impl_->CastRay(a, d, len, query, false).empty();
}

}  // namespace eng::phys
