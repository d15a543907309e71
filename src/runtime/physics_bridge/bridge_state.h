// What the bridge keeps per world: the physics world and which component
// each body or character stands for.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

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
  // The controller's object's transform and its character, fixed while the
  // entry lives: the step's passes over every character then read the entry
  // and the object, and not the controller in between.
  Transform* transform = nullptr;
  phys::CharacterId characterId = 0;
  Vec3 lastFoot{0.f};
};

// Entries by user id in one array, in the order they were made (user ids
// only grow): the step's passes over every character read them side by
// side instead of following tree nodes scattered about the heap.
template <class Entry>
class ByUser {
 public:
  using Item = std::pair<uint64_t, Entry>;
  using iterator = typename std::vector<Item>::iterator;
  using const_iterator = typename std::vector<Item>::const_iterator;

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  size_t size() const { return items_.size(); }

  iterator find(uint64_t user) {
    auto it = Lower(items_, user);
    return it != items_.end() && it->first == user ? it : items_.end();
  }
  const_iterator find(uint64_t user) const {
    auto it = Lower(items_, user);
    return it != items_.end() && it->first == user ? it : items_.end();
  }
  Entry& operator[](uint64_t user) {
    auto it = Lower(items_, user);
    if (it == items_.end() || it->first != user) it = items_.insert(it, {user, Entry{}});
    return it->second;
  }
  void erase(uint64_t user) {
    if (auto it = find(user); it != items_.end()) items_.erase(it);
  }

 private:
  template <class Items>
  static auto Lower(Items& items, uint64_t user) {
    return std::lower_bound(items.begin(), items.end(), user,
                            [](const Item& item, uint64_t u) { return item.first < u; });
  }
  std::vector<Item> items_;
};

struct State {
  World* world = nullptr;
  std::unique_ptr<phys::PhysicsWorld> physics;
  uint64_t nextUser = 1;
  std::unordered_map<uint64_t, BodyEntry> bodies;  // by user id
  // By user id, so that the step's two passes over every character walk
  // them in the order they were made (about the order of their objects in
  // memory) instead of jumping about a crowd in hash order.
  ByUser<CharacterEntry> characters;
  std::unordered_map<uint64_t, uint64_t> userOfBody;  // body or character id -> user id
};

// The state of the current world, or null when physics is not installed.
State* Current();
State& Install(World& world);

// The collider that stands for a user id (a character's: the collider on its object).
Collider* ColliderOfUser(const State& s, uint64_t user);
GameObject* ObjectOfUser(const State& s, uint64_t user);

}  // namespace eng::bridge
