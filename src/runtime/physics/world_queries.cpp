// Ray casts, sphere overlaps and lines of sight.
#include <algorithm>
#include <cmath>

#include "runtime/physics/bullet_math.h"
#include "runtime/physics/world_impl.h"

namespace eng::phys {

using detail::Body;
using detail::Kind;
using detail::ToBt;
using detail::ToGlm;

namespace {

// "No limit" still needs an end point; nothing in a level is this far away,
// and a longer ray only costs precision.
constexpr float kLongestRay = 10000.f;

bool Contains(const Body& b, const btVector3& worldPoint) {
  btVector3 p = b.object->getWorldTransform().invXform(worldPoint);
  const Shape& s = b.spec;
  switch (s.kind) {
    case Shape::Box:
      return std::abs(p.x()) <= s.halfExtents.x && std::abs(p.y()) <= s.halfExtents.y &&
             std::abs(p.z()) <= s.halfExtents.z;
    case Shape::Sphere:
      return p.length2() <= s.radius * s.radius;
    case Shape::Capsule: {
      float half = std::max(0.f, s.height / 2 - s.radius);
      float y = std::clamp(float(p.y()), -half, half);
      return (p - btVector3(0, y, 0)).length2() <= s.radius * s.radius;
    }
  }
  return false;
}

struct Filter {
  uint32_t layerMask;
  bool triggers;
  bool characters;

  bool Accepts(const Body& b) const {
    if (!(layerMask & (1u << b.layer))) return false;
    if (b.kind == Kind::Trigger && !triggers) return false;
    if (b.kind == Kind::Character && !characters) return false;
    return true;
  }
};

class RayCallback : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const btVector3& from, const btVector3& to, Filter filter, bool all)
      : from_(from), to_(to), filter_(filter), all_(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Body& b = *Body::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    // Starting inside a shape means leaving it, which is no hit.
    return filter_.Accepts(b) && !Contains(b, from_);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    Candidate c{float(r.m_hitFraction), n, r.m_collisionObject};
    if (all_) {
      hits.push_back(c);
      return m_closestHitFraction;  // keep looking for the rest
    }
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hits.assign(1, c);
    return r.m_hitFraction;
  }

  struct Candidate {
    float fraction;
    btVector3 normal;
    const btCollisionObject* object;
  };
  std::vector<Candidate> hits;

 private:
  btVector3 from_, to_;
  Filter filter_;
  bool all_;
};

std::vector<RayHit> CastRay(const btCollisionWorld& world, glm::vec3 origin, glm::vec3 dir,
                            float maxDist, Filter filter, bool all) {
  float len = glm::length(dir);
  if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDist > 0)) return {};
  dir /= len;
  float dist = std::min(maxDist, kLongestRay);
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
  RayCallback cb(from, to, filter, all);
  world.rayTest(from, to, cb);
  std::sort(cb.hits.begin(), cb.hits.end(),
            [](auto& a, auto& b) { return a.fraction < b.fraction; });
  std::vector<RayHit> out;
  out.reserve(cb.hits.size());
  for (auto& c : cb.hits) {
    const Body& b = *Body::Of(c.object);
    RayHit h;
    h.distance = c.fraction * dist;
    h.point = origin + dir * h.distance;
    h.normal = glm::normalize(ToGlm(c.normal));
    h.user = b.user;
    h.body = b.id;
    h.isCharacter = b.kind == Kind::Character;
    out.push_back(h);
  }
  return out;
}

class OverlapCallback : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const btCollisionObject* probe, Filter filter) : probe_(probe), filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o != probe_ && filter_.Accepts(*Body::Of(o));
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (cp.getDistance() > 0) return 0;
    const btCollisionObject* other =
        a->getCollisionObject() == probe_ ? b->getCollisionObject() : a->getCollisionObject();
    found.push_back(Body::Of(other));
    return 0;
  }

  std::vector<const Body*> found;

 private:
  const btCollisionObject* probe_;
  Filter filter_;
};

}  // namespace

std::optional<RayHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 dir, float maxDist,
                                            uint32_t layerMask, bool hitTriggers) const {
  auto hits = CastRay(impl_->world, origin, dir, maxDist, {layerMask, hitTriggers, true}, false);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RayHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 dir, float maxDist,
                                             uint32_t layerMask, bool hitTriggers) const {
  return CastRay(impl_->world, origin, dir, maxDist, {layerMask, hitTriggers, true}, true);
}

std::vector<uint64_t> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius,
                                                  uint32_t layerMask, bool hitTriggers) const {
  if (!(radius > 0) || !std::isfinite(radius)) return {};
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback cb(&probe, {layerMask, hitTriggers, true});
  impl_->world.contactTest(&probe, cb);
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
  if (len < 1e-6f) return true;
  return CastRay(impl_->world, a, d, len, {layerMask, false, charactersBlock}, false).empty();
}

}  // namespace eng::phys
