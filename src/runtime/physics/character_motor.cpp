// How a character moves in one step: a capsule swept against the level,
// first up by the step height, then along the wanted move sliding on what it
// meets, then down onto the ground. Sweeping every move (rather than letting
// the solver push it around) is what keeps the player from sinking through
// floors at any frame rate and makes steps and walls behave the same every
// time.
#include <algorithm>
#include <cmath>

#include "runtime/physics/bullet_math.h"
#include "runtime/physics/capsule_sweep.h"
#include "runtime/physics/tree_walk.h"
#include "runtime/physics/world_impl.h"

namespace eng::phys {

using detail::Body;
using detail::Character;
using detail::Kind;
using detail::ToBt;
using detail::ToGlm;

namespace {

// Gap kept between the capsule and what it touches, so the next sweep does
// not start in contact.
constexpr float kSkin = 0.005f;
// Ground is anything flatter than about 50 degrees; steeper is wall.
constexpr float kMinGroundNormalY = 0.64f;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;

bool Blocks(const btBroadphaseProxy* proxy, const btCollisionObject* self) {
  return proxy->m_clientObject != self &&
         (proxy->m_collisionFilterGroup & detail::kGroupsBlockingCharacters) != 0;
}

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepCallback(const btCollisionObject* self, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self_(self), dir_((to - from).normalized()) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(proxy, self_); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    btVector3 n = normalInWorld
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Touching a surface while moving away from it or along it is no hit;
    // otherwise a character resting against a wall could never leave it.
    if (n.dot(dir_) > -1e-3f) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }

 private:
  const btCollisionObject* self_;
  btVector3 dir_;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
 public:
  explicit PenetrationCallback(const btCollisionObject* self) : self_(self) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(proxy, self_); }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float depth = -float(cp.getDistance());
    if (depth <= kSkin * 0.5f || depth <= deepest) return 0;
    btVector3 n = cp.m_normalWorldOnB;  // points from b towards a
    if (a->getCollisionObject() != self_) n = -n;
    deepest = depth;
    push = n * (depth + kSkin);
    return 0;
  }

  float deepest = 0;
  btVector3 push{0, 0, 0};

 private:
  const btCollisionObject* self_;
};

// Walks the broad phase along a character's move and finds the first thing
// it would run into.
class SweepTester {
 public:
  SweepTester(const btCollisionObject* self, const btConvexShape* shape, float radius, float half,
              glm::vec3 from, glm::vec3 dir, float length)
      : best(length),
        self_(self),
        shape_(shape),
        radius_(radius),
        half_(half),
        from_(from),
        dir_(dir) {}

  float operator()(const btBroadphaseProxy* proxy, float) {
    if (!Blocks(proxy, self_)) return best;
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    const Body& b = *Body::Of(object);
    const btTransform& t = object->getWorldTransform();
    const btMatrix3x3& r = t.getBasis();
    float at = 0;
    glm::vec3 n;
    if (b.outline.kind == Shape::Sphere || std::abs(float(r[1][1])) > 0.9999f) {
      glm::vec3 o = ToGlm(t.invXform(ToBt(from_)));
      glm::vec3 d = ToGlm(ToBt(dir_) * r);  // by the transposed rotation
      auto hit = detail::SweepUprightCapsule(b.outline, radius_, half_, o, d, best);
      if (!hit) return best;
      at = hit->t;
      n = ToGlm(r * ToBt(hit->normal));
    } else {
      // Tilted shapes are left to Bullet's convex cast.
      btTransform a(btQuaternion::getIdentity(), ToBt(from_));
      btTransform z(btQuaternion::getIdentity(), ToBt(from_ + dir_ * best));
      SweepCallback cb(self_, a.getOrigin(), z.getOrigin());
      btCollisionWorld::objectQuerySingle(shape_, a, z, object, object->getCollisionShape(), t, cb,
                                          0);
      if (!cb.hasHit()) return best;
      at = float(cb.m_closestHitFraction) * best;
      n = ToGlm(cb.m_hitNormalWorld);
    }
    n = glm::normalize(n);
    // Touching a surface while moving away from it or along it is no hit;
    // otherwise a character resting against a wall could never leave it.
    if (glm::dot(n, dir_) > -1e-3f || at >= best) return best;
    best = at;
    normal = n;
    body = &b;
    return best;
  }

  float best;
  glm::vec3 normal{0.f};
  const Body* body = nullptr;

 private:
  const btCollisionObject* self_;
  const btConvexShape* shape_;
  float radius_, half_;
  glm::vec3 from_, dir_;
};

struct Sweep {
  bool hit = false;
  float fraction = 1;
  glm::vec3 normal{0.f};
  glm::vec3 point{0.f};
  const Body* body = nullptr;
};

class Mover {
 public:
  Mover(PhysicsWorld::Impl& impl, btCollisionWorld& world, Body& b)
      : impl_(impl),
        world_(world),
        self_(b.object.get()),
        shape_(static_cast<btConvexShape*>(b.shape.get())),
        radius_(b.character->radius),
        half_(b.character->height / 2 - b.character->radius) {}

  // Everything a step's moves could reach, looked up once: the moves are
  // short, and one look-up in the broad phase costs more than testing the
  // few bodies it finds for each of them.
  void GatherAround(glm::vec3 center, float reach) {
    btVector3 extent(radius_ + reach, half_ + radius_ + reach, radius_ + reach);
    nearby_.clear();
    detail::ForEachOverlapping(detail::TreesOf(impl_.broadphase), ToBt(center) - extent,
                               ToBt(center) + extent, [&](const btDbvtNode* leaf) {
                                 const btBroadphaseProxy* p = detail::ProxyOf(leaf);
                                 if (Blocks(p, self_)) nearby_.push_back(p);
                               });
  }

  Sweep Cast(glm::vec3 from, glm::vec3 to) const {
    Sweep s;
    glm::vec3 delta = to - from;
    float len = glm::length(delta);
    if (len < 1e-7f) return s;
    SweepTester walk(self_, shape_, radius_, half_, from, delta / len, len);
    for (const btBroadphaseProxy* p : nearby_) walk(p, walk.best);
    if (!walk.body) return s;
    s.hit = true;
    s.fraction = walk.best / len;
    s.normal = walk.normal;
    s.body = walk.body;
    // Where the capsule touches: on its lower cap for anything below it,
    // on its upper cap for anything above.
    glm::vec3 capCentre =
        from + delta * s.fraction + glm::vec3(0, walk.normal.y >= 0 ? -half_ : half_, 0);
    s.point = capCentre - walk.normal * radius_;
    return s;
  }

  // Moves by delta, sliding along what it hits. With walkOnly, walls are
  // treated as vertical so walking into a steep slope does not climb it.
  glm::vec3 Slide(glm::vec3 center, glm::vec3 delta, bool walkOnly) const {
    for (int i = 0; i < kSlideIterations; ++i) {
      float len = glm::length(delta);
      if (len < 1e-5f) break;
      Sweep s = Cast(center, center + delta);
      if (!s.hit) return center + delta;
      float travel = std::max(0.f, s.fraction * len - kSkin);
      center += delta * (travel / len);
      glm::vec3 rest = delta * (1 - travel / len);
      glm::vec3 n = s.normal;
      if (walkOnly && n.y < kMinGroundNormalY) {
        n.y = 0;
        float l = glm::length(n);
        if (l < 1e-4f) break;
        n /= l;
      }
      delta = rest - n * glm::dot(rest, n);
    }
    return center;
  }

  // A capsule resting on the edge of a step touches it with a slanted
  // normal; what counts is whether the face beside the contact is a floor.
  bool FloorAtEdge(glm::vec3 contact, glm::vec3 center) const {
    glm::vec3 away(contact.x - center.x, 0, contact.z - center.z);
    float l = glm::length(away);
    if (l < 1e-4f) return false;
    glm::vec3 from = contact + away * (0.02f / l) + glm::vec3(0, 0.05f, 0);
    detail::RayQuery query{kAllLayers, detail::kGroupsBlockingCharacters, self_};
    auto hit = impl_.CastRay(from, glm::vec3(0, -1, 0), 0.15f, query, false);
    return !hit.empty() && hit.front().normal.y >= kMinGroundNormalY;
  }

  glm::vec3 Depenetrate(glm::vec3 center) const {
    for (int i = 0; i < kDepenetrationIterations; ++i) {
      btCollisionObject* self = const_cast<btCollisionObject*>(self_);
      self->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
      PenetrationCallback cb(self_);
      world_.contactTest(self, cb);
      if (cb.deepest <= 0) break;
      center += ToGlm(cb.push);
    }
    return center;
  }

 private:
  PhysicsWorld::Impl& impl_;
  btCollisionWorld& world_;
  const btCollisionObject* self_;
  const btConvexShape* shape_;
  float radius_, half_;
  std::vector<const btBroadphaseProxy*>& nearby_ = NearbyBuffer();

  static std::vector<const btBroadphaseProxy*>& NearbyBuffer() {
    thread_local std::vector<const btBroadphaseProxy*> buffer;
    return buffer;
  }
};

bool Overlaps(const btVector3& lo, const btVector3& hi, const btVector3& lo2,
              const btVector3& hi2) {
  return lo.x() <= hi2.x() && hi.x() >= lo2.x() && lo.y() <= hi2.y() && hi.y() >= lo2.y() &&
         lo.z() <= hi2.z() && hi.z() >= lo2.z();
}

}  // namespace

void PhysicsWorld::Impl::PlaceCharacterObject(Body& b) {
  b.object->setWorldTransform(
      btTransform(btQuaternion::getIdentity(),
                  ToBt(b.character->foot + glm::vec3(0, b.character->height / 2, 0))));
  if (!b.enabled) return;
  UpdateCrowdLeaf(b);
  if (b.guest) world.updateSingleAabb(b.object.get());
}

void PhysicsWorld::Impl::ShoveCharacter(Body& b, glm::vec3 push) {
  Character& c = *b.character;
  Mover mover(*this, world, b);
  const glm::vec3 toCenter(0, c.height / 2, 0);
  glm::vec3 center = c.foot + toCenter;
  mover.GatherAround(center, glm::length(push) + c.stepHeight + 0.05f);
  center = mover.Slide(center, push, true);
  if (c.onGround) {
    // Feet stay on the ground they were shoved along, down a step at most;
    // shoved off an edge, the character falls from the next step on.
    const float down = c.stepHeight + kSkin;
    Sweep s = mover.Cast(center, center - glm::vec3(0, down, 0));
    if (s.hit && (s.normal.y >= kMinGroundNormalY || mover.FloorAtEdge(s.point, center))) {
      center.y -= std::max(0.f, s.fraction * down - kSkin);
      c.ground = s.body->id;
      c.groundSeen = s.body->object->getWorldTransform();
    } else {
      c.onGround = false;
      c.ground = 0;
    }
  }
  c.foot = center - toCenter;
  PlaceCharacterObject(b);
}

void PhysicsWorld::Impl::MoveCharacter(Body& b, float dt) {
  Character& c = *b.character;
  const glm::vec3 up(0, 1, 0);
  const glm::vec3 toCenter(0, c.height / 2, 0);
  Mover mover(*this, world, b);

  // Ride the platform stood on by however far it was moved since.
  if (c.ground) {
    Body* g = Find(c.ground);
    if (!g || !g->enabled) {
      c.ground = 0;
      c.onGround = false;
    } else if (g->kind == Kind::Kinematic) {
      const btTransform& now = g->object->getWorldTransform();
      glm::vec3 carried = ToGlm(now * (c.groundSeen.inverse() * ToBt(c.foot)));
      if (carried != c.foot) {
        c.foot = carried;
        c.needsDepenetration = true;
      }
      c.groundSeen = now;
    }
  }
  if (!movedBlockers.empty()) {
    const btVector3 center = ToBt(c.foot + toCenter);
    const btVector3 lo = center - c.boxHalf, hi = center + c.boxHalf;
    for (auto& [klo, khi] : movedBlockers)
      if (Overlaps(lo, hi, klo, khi)) c.needsDepenetration = true;
  }

  glm::vec3 walk(c.move.x * dt, 0, c.move.z * dt);
  bool still = glm::dot(walk, walk) < 1e-12f;
  // Standing on ground nothing moved: nothing can change, and the capsule
  // and its place in the crowd's tree were put where the feet are whenever
  // they last moved.
  if (still && c.onGround && c.verticalVelocity == 0 && !c.needsDepenetration) return;

  glm::vec3 center = c.foot + toCenter;
  if (c.needsDepenetration) {
    center = mover.Depenetrate(center);
    c.needsDepenetration = false;
  }

  const bool airborne = !c.onGround;
  const float g = c.gravity >= 0 ? c.gravity : gravity;
  if (airborne) c.verticalVelocity -= g * dt;
  const float rise = std::max(c.verticalVelocity * dt, 0.f);
  const float fall = std::max(-c.verticalVelocity * dt, 0.f);
  const float footY = center.y - c.height / 2;
  mover.GatherAround(center, glm::length(walk) + 2 * c.stepHeight + rise + fall + 0.05f);

  struct Outcome {
    glm::vec3 center;
    const Body* ground = nullptr;
    float contactY = 0;
  };
  // One try at the move. With a step height the capsule first rises by it,
  // so that a low step is passed over; in the air it rises by the jump.
  auto attempt = [&](float stepHeight) {
    Outcome o{center};
    float stepUp = 0;
    float upWanted = stepHeight > 0 ? stepHeight : rise;
    if (upWanted > 0) {
      Sweep s = mover.Cast(o.center, o.center + up * upWanted);
      float travel = s.hit ? std::max(0.f, s.fraction * upWanted - kSkin) : upWanted;
      o.center.y += travel;
      if (stepHeight > 0)
        stepUp = travel;
      else if (s.hit)
        c.verticalVelocity = std::min(c.verticalVelocity, 0.f);  // head against a ceiling
    }

    if (!still) o.center = mover.Slide(o.center, walk, true);

    // Down: undo the step, fall, and on ground reach down a step's height
    // more so that walking down stairs and slopes keeps the feet on them.
    const float snap = airborne ? 0.f : c.stepHeight;
    const float down = stepUp + fall + snap;
    if (down <= 0) return o;
    Sweep s = mover.Cast(o.center, o.center - up * down);
    if (!s.hit) {
      o.center.y -= stepUp + fall;
    } else if (s.normal.y >= kMinGroundNormalY || mover.FloorAtEdge(s.point, o.center)) {
      o.center.y -= std::max(0.f, s.fraction * down - kSkin);
      o.ground = s.body;
      o.contactY = s.point.y;
    } else {
      // Too steep to stand on: slide down it with what is left of the fall.
      float travel = std::min(std::max(0.f, s.fraction * down - kSkin), stepUp + fall);
      o.center.y -= travel;
      glm::vec3 rest(0, -(stepUp + fall - travel), 0);
      rest -= s.normal * glm::dot(rest, s.normal);
      o.center = mover.Slide(o.center, rest, false);
    }
    return o;
  };

  Outcome o;
  if (!airborne && !still && c.stepHeight > 0) {
    o = attempt(c.stepHeight);
    // Stepping is only right when it ends standing no higher than a step;
    // otherwise (an edge caught on the way down, a ledge too tall) walk
    // without it.
    if (!o.ground || o.contactY > footY + c.stepHeight + 0.01f) o = attempt(0);
  } else {
    o = attempt(0);
  }
  center = o.center;
  const Body* ground = o.ground;

  if (ground) {
    if (airborne) {
      c.justLanded = true;
      c.lastLandingSpeed = -c.verticalVelocity;
    }
    c.verticalVelocity = 0;
    c.onGround = true;
    c.ground = ground->id;
    c.groundSeen = ground->object->getWorldTransform();
  } else {
    c.onGround = false;
    c.ground = 0;
  }

  c.foot = center - toCenter;
  PlaceCharacterObject(b);
}

}  // namespace eng::phys
