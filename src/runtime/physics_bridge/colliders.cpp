// Colliders and rigid bodies: each enabled collider is one body of the
// physics world, static unless a Rigidbody above it makes it kinematic
// (moved by the game) or dynamic (moved by physics).
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/app.h"
#include "platform/physics.h"
#include "runtime/physics_bridge/bridge_state.h"

namespace eng {

namespace {

// Mirrored objects have negative scale, while a shape's extents must not be negative.
Vec3 AbsScale(const Transform& t) {
  return glm::abs(t.lossyScale());
}

// Makes the collider's body and enters it in both maps, body id to user id and user id to
// collider. If the shape is refused, the collider keeps id 0 and stays out of both.
void AddBody(Collider& c, const phys::Shape& shape) {
  bridge::State* s = bridge::Current();
  if (!s) return;
  Transform& t = c.transform();
  Vec3 pos = t.TransformPoint(c.center);
  Quat rot = t.rotation();
  int layer = c.gameObject()->layer();
  uint64_t user = s->nextUser++;
  Rigidbody* rb = c.attachedRigidbody();
  bool dynamic = false;
  try {
    // Tested before the Rigidbody, so a trigger below a dynamic one is still a trigger and follows
    // its object's transform.
    if (c.isTrigger) {
      c.bodyId = s->physics->AddTrigger(shape, pos, rot, layer, user);
    } else if (rb && !rb->isKinematic) {
      // Bullet treats a mass of zero as immovable, so the mass is held at 0.001 or more.
      c.bodyId = s->physics->AddDynamic(shape, std::max(rb->mass, 0.001f), pos, rot, layer, user);
      dynamic = true;
    } else if (rb) {
      c.bodyId = s->physics->AddKinematic(shape, pos, rot, layer, user);
    } else {
      c.bodyId = s->physics->AddStatic(shape, pos, rot, layer, user);
    }
  } catch (const std::invalid_argument& e) {
    app::LogWarning(c.gameObject()->Path() + ": " + c.type().name +
                    " left out of physics: " + e.what());
    c.bodyId = 0;
    return;
  }
  // Recording the placement used above keeps the next step from pushing it again.
  s->bodies[user] = bridge::BodyEntry{&c, dynamic, {pos, rot}};
  s->userOfBody[c.bodyId] = user;
}

}  // namespace

Rigidbody* Collider::attachedRigidbody() const {
  return gameObject()->GetComponentInParent<Rigidbody>();
}

// A collider below a Rigidbody belongs to the Rigidbody's object, so hits on the parts of a
// compound name the whole.
GameObject* Collider::owner() const {
  Rigidbody* rb = attachedRigidbody();
  return rb ? rb->gameObject() : gameObject();
}

void Collider::OnEnable() {
  if (bodyId == 0) AddToWorld();
}

void Collider::OnDisable() {
  if (bodyId == 0) return;
  if (bridge::State* s = bridge::Current()) {
    if (auto it = s->userOfBody.find(bodyId); it != s->userOfBody.end()) {
      // Reads the user id out of the entry that the next line erases, so the order matters.
      s->bodies.erase(it->second);
      s->userOfBody.erase(it);
    }
    s->physics->Remove(bodyId);
  }
  bodyId = 0;
}

void Collider::Describe(TypeBuilder<Collider>& t) {
  t.Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
}
SF_COMPONENT(Collider);

void BoxCollider::AddToWorld() {
  // Half extents: a size of 2 under a scale of -3 gives 3.
  Vec3 half = glm::abs(size) * AbsScale(transform()) * 0.5f;
  AddBody(*this, phys::Shape::MakeBox(half));
}
void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
  t.Field("size", &BoxCollider::size);
}
SF_COMPONENT_WITH_BASE(BoxCollider, Collider);

void SphereCollider::AddToWorld() {
  Vec3 s = AbsScale(transform());
  // A sphere cannot be stretched, so the largest scale wins: radius 0.5 under (1, 2, 3) becomes
  // 1.5.
  AddBody(*this, phys::Shape::MakeSphere(radius * std::max({s.x, s.y, s.z})));
}
void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
  t.Field("radius", &SphereCollider::radius);
}
SF_COMPONENT_WITH_BASE(SphereCollider, Collider);

void CapsuleCollider::AddToWorld() {
  // Beside a CharacterController the capsule is the character itself: it
  // adds no body of its own and names the character in hits and triggers.
  if (gameObject()->GetComponent<CharacterController>()) return;
  Vec3 s = AbsScale(transform());
  float r = radius * std::max(s.x, s.z);
  // A capsule is at least as tall as it is wide. Radius 0.5 and height 1.5 under (2, 1, 1) give
  // radius 1 and height 2, which is a ball.
  float h = std::max(height * s.y, 2 * r);
  AddBody(*this, phys::Shape::MakeCapsule(r, h));
}
void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
  t.Field("radius", &CapsuleCollider::radius).Field("height", &CapsuleCollider::height);
}
SF_COMPONENT_WITH_BASE(CapsuleCollider, Collider);

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass).Field("isKinematic", &Rigidbody::isKinematic);
}
SF_COMPONENT(Rigidbody);

}  // namespace eng
