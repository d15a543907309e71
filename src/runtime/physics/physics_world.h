// The physics world of a mission: the level's colliders, moving platforms,
// debris, trigger volumes, walking characters and the ray casts that shots and
// touches make. It knows nothing of game objects: every body carries the
// caller's 64-bit user id and a layer number 0..31, and queries answer with
// those.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace eng::phys {

// 0 is never handed out. Characters share the numbering of bodies, so a ray
// hit's body id is unique whether it struck a character or a body.
using BodyId = uint64_t;
using CharacterId = uint64_t;

constexpr int kLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr int kIgnoreRaycastLayer = 2;
// What touch picks and plain ray casts see: everything but the
// "ignore ray cast" layer.
constexpr uint32_t kDefaultLayers = ~(1u << kIgnoreRaycastLayer);
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// A collision shape centred on its body's position. Capsules stand along
// their local Y axis; `height` is the full height, caps included.
struct Shape {
  enum Kind { Box, Sphere, Capsule } kind = Box;
  glm::vec3 halfExtents{0.5f};
  float radius = 0.5f;
  float height = 2.f;

  static Shape MakeBox(glm::vec3 half) { return {Box, half, 0.f, 0.f}; }
  static Shape MakeSphere(float r) { return {Sphere, glm::vec3(0.f), r, 0.f}; }
  static Shape MakeCapsule(float r, float h) { return {Capsule, glm::vec3(0.f), r, h}; }
};

struct Transform {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

struct RayHit {
  glm::vec3 point{0.f};
  glm::vec3 normal{0.f};
  float distance = 0;
  uint64_t user = 0;
  BodyId body = 0;
  bool isCharacter = false;
};

// A dynamic body (a spent casing, a piece of debris) that began touching
// something in the last step: for impact sounds.
struct Impact {
  uint64_t user = 0;   // the dynamic body's
  uint64_t other = 0;  // what it struck
  glm::vec3 point{0.f};
  float speed = 0;  // the dynamic body's speed at the moment of contact
};

// What a character did in the last step, for the camera's landing dip and
// the footstep and landing sounds.
struct CharacterState {
  glm::vec3 footPosition{0.f};
  float verticalVelocity = 0;  // m/s, up positive
  bool onGround = false;
  bool justLanded = false;     // touched ground in the last step after being airborne
  float lastLandingSpeed = 0;  // downward speed (positive) at the latest landing
  uint64_t groundUser = 0;     // user id of what it stands on, 0 in the air
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Downward acceleration for debris and for characters without their own,
  // in m/s^2 (9.81 unless changed).
  void SetGravity(float downwardAcceleration);
  float Gravity() const;

  // Bodies. Invalid arguments (a layer outside 0..31, a shape without size, a
  // mass that is not positive, a position that is not finite) throw
  // std::invalid_argument naming what is wrong; nothing is added then.
  BodyId AddStatic(const Shape& shape, glm::vec3 pos, glm::quat rot, int layer, uint64_t user);
  // Moved only by SetTransform; characters standing on it ride along and
  // debris is pushed by it.
  BodyId AddKinematic(const Shape& shape, glm::vec3 pos, glm::quat rot, int layer, uint64_t user);
  BodyId AddDynamic(const Shape& shape, float mass, glm::vec3 pos, glm::quat rot, int layer,
                    uint64_t user);
  // Reports what enters and leaves it and blocks nothing.
  BodyId AddTrigger(const Shape& shape, glm::vec3 pos, glm::quat rot, int layer, uint64_t user);

  // Calls with an id that was removed or never existed do nothing and
  // return false (or nothing): game objects are torn down in any order.
  bool SetTransform(BodyId id, glm::vec3 pos, glm::quat rot);
  std::optional<Transform> GetTransform(BodyId id) const;
  bool SetVelocity(BodyId id, glm::vec3 linear, glm::vec3 angular = glm::vec3(0.f));
  std::optional<glm::vec3> GetVelocity(BodyId id) const;
  // Works for bodies and characters. What the body was overlapping is
  // forgotten without exit reports.
  bool Remove(BodyId id);
  // A disabled body or character is out of the world: rays, triggers and
  // characters pass through it. A trigger switched on reports whatever is
  // already inside it at the next step.
  bool SetEnabled(BodyId id, bool enabled);
  bool IsEnabled(BodyId id) const;
  bool Exists(BodyId id) const;
  std::optional<uint64_t> UserOf(BodyId id) const;

  // Characters: upright capsules placed by their foot point (the bottom of the
  // capsule) that walk, climb steps up to the step height, slide along walls,
  // fall under gravity and ride kinematic platforms.
  CharacterId AddCharacter(float radius, float height, glm::vec3 footPos, int layer, uint64_t user);
  // Applied at every step until changed; the vertical part is ignored.
  bool SetCharacterMove(CharacterId id, glm::vec3 horizontalVelocity);
  // Sets the upward speed at once and leaves the ground; the caller decides
  // whether a jump is allowed (normally only OnGround).
  bool Jump(CharacterId id, float speed);
  bool TeleportCharacter(CharacterId id, glm::vec3 footPos);
  // Downward acceleration of this character alone; a negative value returns
  // it to the world's gravity.
  bool SetCharacterGravity(CharacterId id, float downwardAcceleration);
  bool SetCharacterStepHeight(CharacterId id, float height);
  bool OnGround(CharacterId id) const;
  glm::vec3 CharacterPosition(CharacterId id) const;  // zero for an unknown id
  std::optional<CharacterState> GetCharacterState(CharacterId id) const;
  // A step's controls (as SetCharacterMove and SetCharacterGravity, both
  // checked before either is applied) and the last step's landing, in one
  // look-up: every character of a crowd sets and reads these each step.
  struct Landing {
    bool justLanded = false;
    float lastLandingSpeed = 0;
  };
  std::optional<Landing> ControlCharacter(CharacterId id, glm::vec3 horizontalVelocity,
                                          float downwardAcceleration);
  bool IsCharacter(BodyId id) const;

  // One fixed step of dt seconds: characters move, debris flies, then trigger
  // and impact events of this step are collected.
  void Step(float dt);

  // The nearest hit along the ray within maxDist (kNoLimit for none) on the
  // layers in layerMask. A ray that starts inside a shape does not hit that
  // shape, so shots from a character's eye pass out of its own capsule.
  std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 dir, float maxDist, uint32_t layerMask,
                                bool hitTriggers = false) const;
  // The nearest hit whose user id `accept` takes: hits it refuses are looked
  // past, and the ray stops at the first one taken.
  std::optional<RayHit> RaycastFirst(glm::vec3 origin, glm::vec3 dir, float maxDist,
                                     uint32_t layerMask,
                                     const std::function<bool(uint64_t user)>& accept,
                                     bool hitTriggers = false) const;
  // Every hit along the ray, nearest first.
  std::vector<RayHit> RaycastAll(glm::vec3 origin, glm::vec3 dir, float maxDist, uint32_t layerMask,
                                 bool hitTriggers = false) const;
  // User ids of bodies and characters touching the sphere, each once,
  // triggers left out unless asked for.
  std::vector<uint64_t> OverlapSphere(glm::vec3 center, float radius, uint32_t layerMask,
                                      bool hitTriggers = false) const;
  // True when nothing on the layers lies between a and b. Characters do not
  // block the line unless charactersBlock is set (the looker and the one
  // looked at are characters themselves).
  bool LineOfSight(glm::vec3 a, glm::vec3 b, uint32_t layerMask,
                   bool charactersBlock = false) const;

  // Events since the last call of each, in the order they happened: pairs of
  // (trigger user, other user). Characters, dynamic and kinematic bodies
  // enter triggers; static bodies and other triggers do not. A body that
  // leaves and comes back is reported again.
  std::vector<std::pair<uint64_t, uint64_t>> TakeTriggerEnters();
  std::vector<std::pair<uint64_t, uint64_t>> TakeTriggerExits();
  std::vector<Impact> TakeImpacts();

  size_t BodyCount() const;  // bodies and characters, enabled or not

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng::phys
