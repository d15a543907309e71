// Ray casts, overlap tests and lines of sight in scene terms.
#include <cmath>

#include "platform/physics.h"
#include "runtime/physics_bridge/bridge_state.h"

namespace eng::physics {

namespace {
float Limit(float d) {
  // Infinite, NaN or enormous distances all become the physics world's own mark for no limit.
  return (std::isfinite(d) && d < 1e29f) ? d : phys::kNoLimit;
}
}  // namespace

std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask) {
  bridge::State* s = bridge::Current();
  if (!s) return std::nullopt;
  float len = glm::length(ray.direction);
  if (!(len > 0)) return std::nullopt;
  // A hit on something torn down this frame is looked past.
  auto alive = [s](uint64_t user) {
    GameObject* o = bridge::ObjectOfUser(*s, user);
    return o && !o->pendingDestroy();
  };
  // The filter runs inside the cast, so a dying object does not hide what stands behind it.
  auto h = s->physics->RaycastFirst(ray.origin, ray.direction / len, Limit(maxDistance),
                                    uint32_t(layerMask), alive);
  if (!h) return std::nullopt;
  RaycastHit out;
  out.point = h->point;
  out.normal = h->normal;
  out.distance = h->distance;
  // These can be on different objects: the collider may sit on a child, while the object is the
  // one holding its Rigidbody.
  out.collider = bridge::ColliderOfUser(*s, h->user);
  out.gameObject = bridge::ObjectOfUser(*s, h->user);
  return out;
}

std::vector<GameObject*> OverlapSphere(Vec3 center, float radius, int layerMask) {
  std::vector<GameObject*> out;
  bridge::State* s = bridge::Current();
  if (!s) return out;
  for (uint64_t user : s->physics->OverlapSphere(center, radius, uint32_t(layerMask))) {
    // Each collider has its own user id, so an object with several under one Rigidbody can be
    // listed more than once.
    GameObject* o = bridge::ObjectOfUser(*s, user);
    if (o && !o->pendingDestroy()) out.push_back(o);
  }
  return out;
}

bool LineOfSight(Vec3 from, Vec3 to, int layerMask) {
  bridge::State* s = bridge::Current();
  // Without physics nothing can block the view.
  if (!s) return true;
  // Characters do not block sight here, only level bodies and debris.
  return s->physics->LineOfSight(from, to, uint32_t(layerMask), false);
}

}  // namespace eng::physics
