/*
 * Keeps one physics state per World in a static map and finds the one for the world current at the
 * call. Install makes a state or replaces the old one. The two look-ups turn a user id from a hit
 * or trigger back into a collider or object, and give null once its entry is gone.
 */
#include "runtime/physics_bridge/bridge_state.h"

#include <map>

namespace eng::bridge {

namespace {
std::map<World*, std::unique_ptr<State>>& States() {
  static std::map<World*, std::unique_ptr<State>> states;
  return states;
}
}  // namespace

State* Current() {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  auto& all = States();
  auto it = all.find(w);
  return it == all.end() ? nullptr : it->second.get();
}

State& Install(World& world) {
  auto state = std::make_unique<State>();
  state->world = &world;
  state->physics = std::make_unique<phys::PhysicsWorld>();
  State& ref = *state;
  States()[&world] = std::move(state);  // a new world at an old address starts afresh
  return ref;
}

Collider* ColliderOfUser(const State& s, uint64_t user) {
  // Both tables take their ids from the one nextUser counter, so an id is in at most one.
  if (auto it = s.bodies.find(user); it != s.bodies.end()) return it->second.collider;
  if (auto it = s.characters.find(user); it != s.characters.end())
    return it->second.controller->gameObject()->GetComponent<Collider>();
  return nullptr;
}

GameObject* ObjectOfUser(const State& s, uint64_t user) {
  if (auto it = s.bodies.find(user); it != s.bodies.end()) return it->second.collider->owner();
  if (auto it = s.characters.find(user); it != s.characters.end())
    return it->second.controller->gameObject();
  return nullptr;
}

}  // namespace eng::bridge
