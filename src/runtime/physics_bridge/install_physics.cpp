/*
 * Ties a world's step hook to its physics world, passing placements in before the simulation and
 * out after it. Each entry's last known placement serves both directions: the pull records what
 * physics wrote, so the next push sends only what the game changed since. Trigger handlers run
 * after the pull, and so see objects where the step left them.
 */
#include "runtime/physics_bridge/install_physics.h"

#include <vector>

#include "platform/component.h"
#include "runtime/physics_bridge/bridge_state.h"

namespace eng {

namespace {

bool Moved(const bridge::Placement& a, Vec3 pos, Quat rot) {
  // A rotation and its negated quaternion are the same turn, so the dot product's size is
  // compared, not its sign.
  return glm::any(glm::greaterThan(glm::abs(a.pos - pos), Vec3(1e-5f))) ||
         std::abs(glm::dot(a.rot, rot)) < 1 - 1e-7f;
}

// What the game moved since the last step goes into the physics world.
void PushPlacements(bridge::State& s) {
  for (auto& [user, e] : s.bodies) {
    // Dynamic bodies are placed by physics, so their objects follow them in PullPlacements.
    if (e.dynamic) continue;
    Transform& t = e.collider->transform();
    Vec3 pos = t.TransformPoint(e.collider->center);
    Quat rot = t.rotation();
    if (!Moved(e.last, pos, rot)) continue;
    s.physics->SetTransform(e.collider->bodyId, pos, rot);
    e.last = {pos, rot};
  }
  for (auto& [user, e] : s.characters) {
    Vec3 foot = e.transform->position();
    if (glm::any(glm::greaterThan(glm::abs(foot - e.lastFoot), Vec3(1e-5f)))) {
      s.physics->TeleportCharacter(e.characterId, foot);
      e.lastFoot = foot;
    }
  }
}

// What physics moved goes back to the objects.
void PullPlacements(bridge::State& s) {
  for (auto& [user, e] : s.bodies) {
    if (!e.dynamic) continue;
    auto placed = s.physics->GetTransform(e.collider->bodyId);
    if (!placed) continue;
    Transform& t = e.collider->transform();
    Quat rot = placed->rotation;
    t.SetRotation(rot);
    // The body sits at the collider's centre, so the offset is taken off again. With centre (0, 1,
    // 0), scale 2 and no turn, a body at height 5 puts the object at 3.
    t.SetPosition(placed->position - rot * (e.collider->center * t.lossyScale()));
    e.last = {placed->position, rot};
  }
  for (auto& [user, e] : s.characters) {
    Vec3 foot = s.physics->CharacterPosition(e.characterId);
    e.transform->SetPosition(foot);
    e.lastFoot = foot;
  }
}

// Sends an entry or exit to every live component of `to`, naming `other`.
void Deliver(GameObject* to, Collider* other, bool enter) {
  if (!to || to->pendingDestroy()) return;
  std::vector<Component*> targets;
  // The list is copied first, since a handler may add components while the loop runs.
  for (auto& c : to->components()) targets.push_back(c.get());
  for (Component* c : targets) {
    // Asked just before each call, because an earlier handler may have disabled this component.
    if (!c->isActiveAndEnabled()) continue;
    if (enter)
      c->OnTriggerEnter(other);
    else
      c->OnTriggerExit(other);
  }
}

void DeliverTriggers(bridge::State& s, const std::vector<std::pair<uint64_t, uint64_t>>& pairs,
                     bool enter) {
  for (auto [triggerUser, otherUser] : pairs) {
    // Earlier handlers may have switched either side off; look both up afresh.
    Collider* trigger = bridge::ColliderOfUser(s, triggerUser);
    Collider* other = bridge::ColliderOfUser(s, otherUser);
    GameObject* otherObj = bridge::ObjectOfUser(s, otherUser);
    if (!trigger || !otherObj) continue;
    Deliver(trigger->gameObject(), other, enter);
    trigger = bridge::ColliderOfUser(s, triggerUser);
    other = bridge::ColliderOfUser(s, otherUser);
    if (!trigger || !other) continue;
    Deliver(other->gameObject(), trigger, enter);
  }
}

}  // namespace

phys::PhysicsWorld* CurrentPhysics() {
  bridge::State* s = bridge::Current();
  return s ? s->physics.get() : nullptr;
}

void InstallPhysics(World& world) {
  bridge::Install(world);
  World* w = &world;
  world.hooks().physicsStep = [w](float dt) {
    bridge::State* s = bridge::Current();
    // The state found is that of the current world, so the hook does nothing while another world
    // is current.
    if (!s || s->world != w) return;
    PushPlacements(*s);
    s->physics->Step(dt);
    PullPlacements(*s);
    DeliverTriggers(*s, s->physics->TakeTriggerEnters(), true);
    DeliverTriggers(*s, s->physics->TakeTriggerExits(), false);
    s->physics->TakeImpacts();  // nobody listens to body impacts yet
  };
}

}  // namespace eng
