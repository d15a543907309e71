// Colliders, bodies, trigger volumes, the walking character and ray casts.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/component.h"
#include "platform/render.h"

namespace eng {

class Rigidbody;

class Collider : public Component {
 public:
  Vec3 center{0.f};
  bool isTrigger = false;

  // The object a hit on this collider belongs to: its rigid body's, else its own.
  GameObject* owner() const;
  Rigidbody* attachedRigidbody() const;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeBuilder<Collider>& t);

  uint64_t bodyId = 0;  // the physics world's handle while enabled
 protected:
  virtual void AddToWorld() = 0;
};

class BoxCollider : public Collider {
 public:
  Vec3 size{1.f};
  static void Describe(TypeBuilder<BoxCollider>& t);
 protected:
  void AddToWorld() override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  static void Describe(TypeBuilder<SphereCollider>& t);
 protected:
  void AddToWorld() override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  static void Describe(TypeBuilder<CapsuleCollider>& t);
 protected:
  void AddToWorld() override;
};

// Marks an object as moved by the game (kinematic) or by physics.
class Rigidbody : public Component {
 public:
  float mass = 1;
  bool isKinematic = true;
  static void Describe(TypeBuilder<Rigidbody>& t);
};

// A capsule that walks on the level: collides, slides along walls, climbs
// small steps and falls under gravity.
class CharacterController final : public Component {
 public:
  float radius = 0.4f;
  float height = 1.8f;
  float gravity = 20;

  void SetMoveVelocity(Vec3 horizontal);  // applied each physics step
  void Jump(float speed);
  bool isGrounded() const;
  float lastLandingSpeed() const { return landingSpeed_; }
  bool justLanded() const { return justLanded_; }
  void Teleport(Vec3 footPosition);

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  static void Describe(TypeBuilder<CharacterController>& t);

  uint64_t characterId = 0;
 private:
  Vec3 move_{0.f};
  float landingSpeed_ = 0;
  bool justLanded_ = false;
};

struct RaycastHit {
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0;
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  // the rigid body's object, else the collider's
};

namespace physics {
constexpr int kDefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = 1e30f,
                                  int layerMask = kDefaultRaycastLayers);
std::vector<GameObject*> OverlapSphere(Vec3 center, float radius,
                                       int layerMask = kDefaultRaycastLayers);
bool LineOfSight(Vec3 from, Vec3 to, int layerMask = kDefaultRaycastLayers);
}  // namespace physics

}  // namespace eng
