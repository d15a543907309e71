// The inside of PhysicsWorld, shared by the files that implement its parts.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/physics/physics_world.h"

namespace eng::phys {

namespace detail {

enum class Kind : uint8_t { Static, Kinematic, Dynamic, Trigger, Character };

// Broad-phase groups. Only pairs that need work inside the step are let
// through: debris against everything, and triggers against what can enter
// them. Characters find walls with their own sweeps, not through pairs, and
// live in a tree of their own (the crowd) rather than in the broad phase, so
// that rays and sweeps through the level do not walk past every enemy.
constexpr int kGroupStatic = 1 << 0;
constexpr int kGroupKinematic = 1 << 1;
constexpr int kGroupDynamic = 1 << 2;
constexpr int kGroupCharacter = 1 << 3;
constexpr int kGroupTrigger = 1 << 4;
// Characters are kept apart from each other by the crowd's separation, not
// by sweeps.
constexpr int kGroupsBlockingCharacters = kGroupStatic | kGroupKinematic;

// What every step reads and writes of a character fills its first cache
// line; the ground's placement and the box, read only on a moving platform,
// come after.
struct Character {
  glm::vec3 foot{0.f};
  glm::vec3 move{0.f};
  float radius = 0.4f;
  float height = 1.8f;
  float verticalVelocity = 0;
  bool onGround = false;
  bool justLanded = false;
  bool needsDepenetration = true;
  float lastLandingSpeed = 0;
  float gravity = -1;  // below 0: the world's
  float stepHeight = 0.35f;
  BodyId ground = 0;
  btTransform groundSeen;  // the ground's transform when last stood on
  // The capsule stands upright, so its bounding box is this either side of
  // its centre: what the step tests against moved blockers, without the
  // shape's own (cold) data.
  btVector3 boxHalf{0, 0, 0};
};

// A character's own state lies in its body, right after the fields every
// step reads: a crowd's step then meets one run of lines per character
// instead of two allocations apart.
struct alignas(64) Body {
  BodyId id = 0;
  uint64_t user = 0;
  int layer = 0;
  Kind kind = Kind::Static;
  bool enabled = true;
  // Character: also in the broad phase for now, because a dynamic body is
  // near enough to strike it.
  bool guest = false;
  Shape outline;  // as given, for the exact inside test of ray origins
  std::unique_ptr<btCollisionObject> object;
  btDbvtNode* crowdLeaf = nullptr;  // character: its place in the crowd's tree
  std::optional<Character> character;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btDefaultMotionState> motion;
  std::vector<BodyId> inside;         // trigger: what overlapped it after the last step
  glm::vec3 velocityBeforeStep{0.f};  // dynamic: the speed an impact is struck with

  // The collision object goes before the shape and the motion it points at.
  ~Body() {
    character.reset();
    object.reset();
  }
  static Body* Of(const btCollisionObject* o) { return static_cast<Body*>(o->getUserPointer()); }
};

int GroupOf(Kind kind);

struct RayQuery {
  uint32_t layerMask = kAllLayers;
  int groups = 0;  // which kinds of body the ray sees
  const btCollisionObject* exclude = nullptr;
  // Nearest-hit casts pass over hits it refuses.
  const std::function<bool(uint64_t user)>* accept = nullptr;
  // Only whether anything is hit matters: the walk stops at the first hit
  // instead of looking on for a nearer one.
  bool anyHit = false;
};
int MaskOf(Kind kind);

}  // namespace detail

struct PhysicsWorld::Impl {
  Impl();
  ~Impl();

  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btGhostPairCallback ghostPairs;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  // The enabled characters' bounds, grown a little so that a walk of a few
  // steps does not touch the tree.
  btDbvt crowd;
  int guests = 0;  // characters in the broad phase now

  float gravity = 9.81f;
  BodyId nextId = 1;
  std::unordered_map<BodyId, std::unique_ptr<detail::Body>> bodies;
  // The same bodies by id (ids are handed out in order, so this stays about
  // as long as the bodies ever made): every character is looked up several
  // times a step, and a slot in an array is nearer than a node of the map.
  std::vector<detail::Body*> byId;
  // By ascending id, so steps run in a fixed order; held by pointer, as a
  // step walks them all and the map's look-ups would cost more than the moves.
  std::vector<detail::Body*> characters;
  std::vector<BodyId> triggers;  // ascending
  std::vector<BodyId> dynamics;  // ascending
  // Where bodies that block characters were placed or moved since the last
  // step (old and new bounds):
  // characters there may have been pushed into and must be freed.
  std::vector<std::pair<btVector3, btVector3>> movedBlockers;

  // What the separation reads of each enabled character, noted side by side
  // by the step right after the character moved (while its body is still
  // in the cache), and the bodies in the same order.
  struct Standing {
    glm::vec3 foot;
    float radius, height;
    bool walks;
  };
  std::vector<Standing> standing;
  std::vector<detail::Body*> crowdNow;

  std::vector<std::pair<uint64_t, uint64_t>> enters, exits;
  std::vector<Impact> impacts;
  std::vector<std::pair<BodyId, BodyId>> touching;  // dynamic contacts after the last step

  detail::Body* Find(BodyId id) const;
  detail::Body* FindCharacter(BodyId id) const;
  BodyId Insert(std::unique_ptr<detail::Body> body);
  void AddToWorld(detail::Body& b);
  void RemoveFromWorld(detail::Body& b);

  std::vector<RayHit> CastRay(glm::vec3 origin, glm::vec3 dir, float maxDist,
                              const detail::RayQuery& query, bool all) const;
  void MoveCharacter(detail::Body& b, float dt);
  // After every character moved, from what the step noted in `standing`.
  void SeparateCharacters();
  // Moves a character sideways by `push`, sliding along the level.
  void ShoveCharacter(detail::Body& b, glm::vec3 push);
  void InviteGuests(float dt);
  void UpdateCrowdLeaf(detail::Body& b);
  void PlaceCharacterObject(detail::Body& b);
  void CollectTriggerEvents();
  void CollectImpacts();
  void ForgetOverlapsOf(BodyId id);
  void NoteMovedBlocker(const detail::Body& b);
};

}  // namespace eng::phys
