// What the bridge keeps per world: the physics world and which component
// each body or character stands for.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>

#include "platform/physics.h"
#include "runtime/core/world.h"
#include "runtime/physics/physics_world.h"

namespace eng::bridge {

struct Placement {
  Vec3 pos{0.f};
  Quat rot{1.f, 0.f, 0.f, 0.f};
};

struct BodyEntry {
  Collider* collider = nullptr;
  bool dynamic = false;
  Placement last;  // where the body was last put or read
};

struct CharacterEntry {
  CharacterController* controller = nullptr;
  Vec3 lastFoot{0.f};
};

struct State {
  World* world = nullptr;
  std::unique_ptr<phys::PhysicsWorld> physics;
  uint64_t nextUser = 1;
  std::unordered_map<uint64_t, BodyEntry> bodies;  // by user id
  // By user id, so that the step's two passes over every character walk
  // them in the order they were made (about the order of their objects in
  // memory) instead of jumping about a crowd in hash order.
  std::map<uint64_t, CharacterEntry> characters;
  std::unordered_map<uint64_t, uint64_t> userOfBody;  // body or character id -> user id
};

// The state of the current world, or null when physics is not installed.
State* Current();
State& Install(World& world);

// The collider that stands for a user id (a character's: the collider on its object).
Collider* ColliderOfUser(const State& s, uint64_t user);
GameObject* ObjectOfUser(const State& s, uint64_t user);

}  // namespace eng::bridge
