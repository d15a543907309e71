// Bodies: creation, moving, switching off and removal, and the step.
#include "runtime/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "runtime/physics/bullet_math.h"
#include "runtime/physics/world_impl.h"

namespace eng::phys {

using detail::Body;
using detail::Kind;
using detail::MakeTransform;
using detail::ToBt;
using detail::ToGlm;

namespace detail {

// The group says what a body is and MaskOf says what it meets. Bullet makes a pair only if each
// body's mask contains the other's group, so a change to one mask usually needs its counterpart
// changed as well.
int GroupOf(Kind kind) {
  switch (kind) {
    case Kind::Static:
      return kGroupStatic;
    case Kind::Kinematic:
      return kGroupKinematic;
    case Kind::Dynamic:
      return kGroupDynamic;
    case Kind::Trigger:
      return kGroupTrigger;
    case Kind::Character:
      return kGroupCharacter;
  }
  return 0;
}

// Static and kinematic bodies name neither themselves nor each other, so level geometry makes no
// pairs with itself. Triggers leave out static bodies and other triggers, which matches
// CanEnterTriggers.
int MaskOf(Kind kind) {
  switch (kind) {
    case Kind::Static:
      return kGroupDynamic;
    case Kind::Kinematic:
      return kGroupDynamic | kGroupTrigger;
    case Kind::Dynamic:
      return kGroupStatic | kGroupKinematic | kGroupDynamic | kGroupCharacter | kGroupTrigger;
    case Kind::Trigger:
      return kGroupKinematic | kGroupDynamic | kGroupCharacter;
    case Kind::Character:
      return kGroupDynamic | kGroupTrigger;
  }
  return 0;
}

}  // namespace detail

namespace {

// Trigger pairs are settled by an exact test after the step; letting the
// solver's narrow phase work on them too would only cost time.
void SkipTriggersNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                              const btDispatcherInfo& info) {
  // Returning early makes no contact manifold, but the pair stays in the broad phase's cache, and
  // the ghost's own overlap list, which CollectTriggerEvents reads, is still kept up.
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (a->getInternalType() == btCollisionObject::CO_GHOST_OBJECT ||
      b->getInternalType() == btCollisionObject::CO_GHOST_OBJECT)
    return;
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Always throws, so the checks that call it need no return of their own.
void Refuse(const std::string& what) {
  throw std::invalid_argument("physics: " + what);
}

bool Finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The rotation need not be of unit length; only one too close to zero to give a direction is
// refused. The op name goes into the message so that the caller can see which call was wrong.
void CheckPlacement(const char* op, glm::vec3 pos, glm::quat rot, int layer) {
  if (!Finite(pos)) Refuse(std::string(op) + ": position is not finite");
  if (!std::isfinite(rot.w) || !std::isfinite(rot.x) || !std::isfinite(rot.y) ||
      !std::isfinite(rot.z) || glm::length(rot) < 1e-6f)
    Refuse(std::string(op) + ": rotation is not a usable quaternion");
  if (layer < 0 || layer >= kLayerCount)
    Refuse(std::string(op) + ": layer " + std::to_string(layer) + " is outside 0..31");
}

// The sizes are tested as !(x > 0) so that NaN is refused along with zero and negative values.
// Callers run this before Insert, so a refused shape leaves the world unchanged.
std::unique_ptr<btCollisionShape> MakeShape(const char* op, const Shape& s) {
  switch (s.kind) {
    case Shape::Box:
      if (!(s.halfExtents.x > 0 && s.halfExtents.y > 0 && s.halfExtents.z > 0) ||
          !Finite(s.halfExtents))
        Refuse(std::string(op) + ": box half extents must all be positive");
      return std::make_unique<btBoxShape>(ToBt(s.halfExtents));
    case Shape::Sphere:
      if (!(s.radius > 0) || !std::isfinite(s.radius))
        Refuse(std::string(op) + ": sphere radius must be positive");
      return std::make_unique<btSphereShape>(s.radius);
    case Shape::Capsule:
      if (!(s.radius > 0) || !std::isfinite(s.radius) || !std::isfinite(s.height))
        Refuse(std::string(op) + ": capsule radius must be positive");
      // A capsule shorter than its width is a sphere.
      return std::make_unique<btCapsuleShape>(s.radius, std::max(0.f, s.height - 2 * s.radius));
  }
  // Reached only when kind holds a value outside the enum.
  Refuse(std::string(op) + ": unknown shape kind");
  return nullptr;
}

}  // namespace

PhysicsWorld::Impl::Impl() {
  // Without this callback Bullet does not fill the overlap lists of ghost objects, and no
  // kinematic or dynamic body would be seen entering a trigger.
  broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
  dispatcher.setNearCallback(SkipTriggersNearCallback);
  world.setGravity(btVector3(0, -gravity, 0));
  // Bodies that move get their bounds refreshed where they are moved.
  world.setForceUpdateAllAabbs(false);
}

// Bodies that are switched off have already left the world, so only enabled ones are taken out.
PhysicsWorld::Impl::~Impl() {
  for (auto& [id, body] : bodies)
    if (body->enabled) RemoveFromWorld(*body);
}

// Ids index byId directly. Removed bodies leave a null entry or lie beyond the trimmed end, so a
// stale id gives null and does not reach another body.
Body* PhysicsWorld::Impl::Find(BodyId id) const {
  return id < byId.size() ? byId[id] : nullptr;
}

Body* PhysicsWorld::Impl::FindCharacter(BodyId id) const {
  Body* b = Find(id);
  return b && b->kind == Kind::Character ? b : nullptr;
}

// The single way in for every kind of body. The Body lives on the heap, so the raw pointers stored
// in byId, in characters and in the Bullet object stay good when the unique_ptr moves into the
// map.
BodyId PhysicsWorld::Impl::Insert(std::unique_ptr<Body> body) {
  body->id = nextId++;
  body->object->setUserPointer(body.get());
  BodyId id = body->id;
  Body& b = *body;
  bodies.emplace(id, std::move(body));
  // The table grows to reach the new id, and the slots in between are null.
  if (byId.size() <= id) byId.resize(id + 1, nullptr);
  byId[id] = &b;
  if (b.kind == Kind::Character) characters.push_back(&b);
  if (b.kind == Kind::Trigger) triggers.push_back(id);
  if (b.kind == Kind::Dynamic) dynamics.push_back(id);
  AddToWorld(b);
  return id;
}

// Also used by SetEnabled, so it must work for a body that was in the world before. Characters go
// only into the crowd's tree; InviteGuests puts them into the broad phase when debris comes near.
void PhysicsWorld::Impl::AddToWorld(Body& b) {
  if (b.kind == Kind::Character) {
    UpdateCrowdLeaf(b);
    return;
  }
  int group = detail::GroupOf(b.kind), mask = detail::MaskOf(b.kind);
  if (auto* rb = btRigidBody::upcast(b.object.get()))
    world.addRigidBody(rb, group, mask);
  else
    world.addCollisionObject(b.object.get(), group, mask);
  // With the forced refresh of all bounds turned off, Bullet refreshes only active objects.
  // Putting static ones to sleep spares them that work each step.
  if (b.kind == Kind::Static) b.object->forceActivationState(ISLAND_SLEEPING);
  world.updateSingleAabb(b.object.get());
  // A blocker that appears is noted like one that moved, since it changes what stands in that
  // place.
  if (b.kind == Kind::Kinematic || b.kind == Kind::Static) NoteMovedBlocker(b);
}

// Records the body's bounds as they are at the time of the call, so the order relative to setting
// a new transform matters. Step empties the list once the characters have moved.
void PhysicsWorld::Impl::NoteMovedBlocker(const Body& b) {
  btVector3 lo, hi;
  b.object->getCollisionShape()->getAabb(b.object->getWorldTransform(), lo, hi);
  movedBlockers.emplace_back(lo, hi);
}

void PhysicsWorld::Impl::RemoveFromWorld(Body& b) {
  if (b.kind != Kind::Character) {
    world.removeCollisionObject(b.object.get());
    return;
  }
  // The leaf pointer is cleared so that UpdateCrowdLeaf inserts a new leaf when the character
  // returns, instead of updating one that is gone.
  if (b.crowdLeaf) crowd.remove(b.crowdLeaf);
  b.crowdLeaf = nullptr;
  // Only a guest is in Bullet's world, and guests must match the number of such characters,
  // because InviteGuests relies on it to decide whether there is any work.
  if (b.guest) {
    world.removeCollisionObject(b.object.get());
    --guests;
  }
  b.guest = false;
}

// Erasing keeps the remaining entries in order, which the binary searches in the contact code
// depend on. A body that comes back while inside a trigger counts as entering anew.
void PhysicsWorld::Impl::ForgetOverlapsOf(BodyId id) {
  for (BodyId t : triggers) {
    auto& in = Find(t)->inside;
    in.erase(std::remove(in.begin(), in.end(), id), in.end());
  }
  touching.erase(std::remove_if(touching.begin(), touching.end(),
                                [id](auto& p) { return p.first == id || p.second == id; }),
                 touching.end());
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

// A positive value pulls downwards. The characters' own gravity is not touched here; it has its
// own setter.
void PhysicsWorld::SetGravity(float g) {
  if (!std::isfinite(g)) Refuse("SetGravity: gravity is not finite");
  impl_->gravity = g;
  impl_->world.setGravity(btVector3(0, -g, 0));
  // Resting debris must wake up to feel the change.
  for (BodyId id : impl_->dynamics) impl_->Find(id)->object->activate(true);
}

float PhysicsWorld::Gravity() const {
  return impl_->gravity;
}

BodyId PhysicsWorld::AddStatic(const Shape& shape, glm::vec3 pos, glm::quat rot, int layer,
                               uint64_t user) {
  CheckPlacement("AddStatic", pos, rot, layer);
  auto b = std::make_unique<Body>();
  b->kind = Kind::Static;
  b->user = user;
  b->layer = layer;
  b->shape = MakeShape("AddStatic", shape);
  b->outline = shape;
  // A plain collision object without a motion state is enough, as nothing in the step moves a
  // static body.
  b->object = std::make_unique<btCollisionObject>();
  b->object->setCollisionShape(b->shape.get());
  b->object->setWorldTransform(MakeTransform(pos, rot));
  return impl_->Insert(std::move(b));
}

BodyId PhysicsWorld::AddKinematic(const Shape& shape, glm::vec3 pos, glm::quat rot, int layer,
                                  uint64_t user) {
  CheckPlacement("AddKinematic", pos, rot, layer);
  auto b = std::make_unique<Body>();
  b->kind = Kind::Kinematic;
  b->user = user;
  b->layer = layer;
  b->shape = MakeShape("AddKinematic", shape);
  b->outline = shape;
  // Bullet reads a kinematic body's place from its motion state in each step, which is why
  // SetTransform must write there too.
  b->motion = std::make_unique<btDefaultMotionState>(MakeTransform(pos, rot));
  // Mass 0 means that forces and impacts do not move the body; only SetTransform does.
  btRigidBody::btRigidBodyConstructionInfo info(0, b->motion.get(), b->shape.get());
  auto rb = std::make_unique<btRigidBody>(info);
  rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
  // A kinematic body that fell asleep would no longer have its bounds refreshed, so it is kept
  // from sleeping.
  rb->setActivationState(DISABLE_DEACTIVATION);
  b->object = std::move(rb);
  return impl_->Insert(std::move(b));
}

BodyId PhysicsWorld::AddDynamic(const Shape& shape, float mass, glm::vec3 pos, glm::quat rot,
                                int layer, uint64_t user) {
  CheckPlacement("AddDynamic", pos, rot, layer);
  // Bullet treats mass 0 as immovable, so zero is refused here together with negative values and
  // NaN.
  if (!(mass > 0) || !std::isfinite(mass)) Refuse("AddDynamic: mass must be positive");
  auto b = std::make_unique<Body>();
  b->kind = Kind::Dynamic;
  b->user = user;
  b->layer = layer;
  b->shape = MakeShape("AddDynamic", shape);
  b->outline = shape;
  b->motion = std::make_unique<btDefaultMotionState>(MakeTransform(pos, rot));
  btVector3 inertia(0, 0, 0);
  // Without the inertia worked out from the shape, the body would not turn when struck.
  b->shape->calculateLocalInertia(mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(mass, b->motion.get(), b->shape.get(), inertia);
  info.m_friction = 0.6f;
  info.m_restitution = 0.3f;
  auto rb = std::make_unique<btRigidBody>(info);
  // Casings are small and fast; without this they tunnel through thin floors.
  float size = shape.kind == Shape::Box
                   ? std::min({shape.halfExtents.x, shape.halfExtents.y, shape.halfExtents.z})
                   : shape.radius;
  // Continuous collision starts once a step's motion exceeds the smallest half size. A box with
  // half extents 0.1, 0.2 and 0.05 gets a threshold of 0.05 and a swept sphere of 0.045, which
  // fits inside the box.
  rb->setCcdMotionThreshold(size);
  rb->setCcdSweptSphereRadius(size * 0.9f);
  b->object = std::move(rb);
  return impl_->Insert(std::move(b));
}

BodyId PhysicsWorld::AddTrigger(const Shape& shape, glm::vec3 pos, glm::quat rot, int layer,
                                uint64_t user) {
  CheckPlacement("AddTrigger", pos, rot, layer);
  auto b = std::make_unique<Body>();
  b->kind = Kind::Trigger;
  b->user = user;
  b->layer = layer;
  b->shape = MakeShape("AddTrigger", shape);
  b->outline = shape;
  auto ghost = std::make_unique<btGhostObject>();
  // Without this flag a ghost counts as solid to Bullet's contact response.
  ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  ghost->setCollisionShape(b->shape.get());
  ghost->setWorldTransform(MakeTransform(pos, rot));
  b->object = std::move(ghost);
  return impl_->Insert(std::move(b));
}

// Takes the position of the feet, whereas other bodies are placed by their centre.
CharacterId PhysicsWorld::AddCharacter(float radius, float height, glm::vec3 footPos, int layer,
                                       uint64_t user) {
  // Characters stay upright, so the identity rotation is passed merely to share the checks.
  CheckPlacement("AddCharacter", footPos, glm::quat(1, 0, 0, 0), layer);
  if (!(radius > 0) || !std::isfinite(radius)) Refuse("AddCharacter: radius must be positive");
  if (!(height >= 2 * radius) || !std::isfinite(height))
    Refuse("AddCharacter: height must be at least twice the radius");
  auto b = std::make_unique<Body>();
  b->kind = Kind::Character;
  b->user = user;
  b->layer = layer;
  // Height is at least twice the radius here, so the straight part cannot be negative: radius 0.4
  // and height 1.8 leave 1.0.
  b->shape = std::make_unique<btCapsuleShape>(radius, height - 2 * radius);
  b->outline = Shape::MakeCapsule(radius, height);
  b->character.emplace();
  b->character->radius = radius;
  b->character->height = height;
  b->character->foot = footPos;
  btVector3 lo, hi;
  b->shape->getAabb(btTransform::getIdentity(), lo, hi);
  // At the identity the capsule is centred on the origin, so the upper corner of its bounds is
  // also their half size.
  b->character->boxHalf = hi;
  b->object = std::make_unique<btCollisionObject>();
  // Kinematic, so that debris bounces off characters instead of sinking in.
  b->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
  b->object->setActivationState(DISABLE_DEACTIVATION);
  b->object->setCollisionShape(b->shape.get());
  // Bullet wants the centre of the capsule: feet at y 0 and height 1.8 put it at y 0.9.
  b->object->setWorldTransform(
      btTransform(btQuaternion::getIdentity(), ToBt(footPos + glm::vec3(0, height / 2, 0))));
  return impl_->Insert(std::move(b));
}

// For a character only the position counts, as the feet, and the rotation is neither used nor
// checked. Other bodies are moved at once, enabled or not, and one that is switched off returns at
// the new place.
bool PhysicsWorld::SetTransform(BodyId id, glm::vec3 pos, glm::quat rot) {
  Body* b = impl_->Find(id);
  if (!b) return false;
  if (b->kind == Kind::Character) return TeleportCharacter(id, pos);
  CheckPlacement("SetTransform", pos, rot, b->layer);
  btTransform t = MakeTransform(pos, rot);
  // Called once before the move and once after it, so that both the place left behind and the
  // place taken up are noted. A disabled body blocks nothing, and AddToWorld notes it when it
  // returns.
  if ((b->kind == Kind::Kinematic || b->kind == Kind::Static) && b->enabled)
    impl_->NoteMovedBlocker(*b);
  // Kinematic bodies keep their previous place as the interpolation
  // transform, from which the step derives the speed that pushes debris.
  b->object->setWorldTransform(t);
  if (b->motion) b->motion->setWorldTransform(t);
  if (b->kind == Kind::Dynamic) {
    auto* rb = btRigidBody::upcast(b->object.get());
    // Debris is meant to jump, not to travel: resetting the interpolation transform keeps Bullet
    // from seeing the old place as the start of a motion. It is then woken, since its new place
    // may offer no support.
    rb->setInterpolationWorldTransform(t);
    rb->activate(true);
  }
  if ((b->kind == Kind::Kinematic || b->kind == Kind::Static) && b->enabled)
    impl_->NoteMovedBlocker(*b);
  // Sleeping objects get no refresh from the step, so a static body moved without this would still
  // be found at its old bounds.
  if (b->enabled) impl_->world.updateSingleAabb(b->object.get());
  return true;
}

std::optional<Transform> PhysicsWorld::GetTransform(BodyId id) const {
  Body* b = impl_->Find(id);
  if (!b) return std::nullopt;
  // Gives the feet, as SetTransform takes them, so that writing the result back leaves the
  // position unchanged.
  if (b->kind == Kind::Character) return Transform{b->character->foot, glm::quat(1, 0, 0, 0)};
  const btTransform& t = b->object->getWorldTransform();
  return Transform{ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

// Only dynamic bodies take a velocity; other kinds give false, just like an unknown id.
bool PhysicsWorld::SetVelocity(BodyId id, glm::vec3 linear, glm::vec3 angular) {
  Body* b = impl_->Find(id);
  if (!b || b->kind != Kind::Dynamic) return false;
  if (!Finite(linear) || !Finite(angular)) Refuse("SetVelocity: velocity is not finite");
  auto* rb = btRigidBody::upcast(b->object.get());
  rb->setLinearVelocity(ToBt(linear));
  rb->setAngularVelocity(ToBt(angular));
  rb->activate(true);
  return true;
}

std::optional<glm::vec3> PhysicsWorld::GetVelocity(BodyId id) const {
  Body* b = impl_->Find(id);
  if (!b) return std::nullopt;
  // This is the horizontal move that was asked for, not the distance covered, so a character
  // pressed against a wall still reports its full walking speed.
  if (b->kind == Kind::Character)
    return b->character->move + glm::vec3(0, b->character->verticalVelocity, 0);
  if (auto* rb = btRigidBody::upcast(b->object.get())) return ToGlm(rb->getLinearVelocity());
  // Static bodies and triggers are not rigid bodies, and so have no velocity to read.
  return glm::vec3(0.f);
}

// The order matters: the object leaves Bullet's world before it is freed, and ForgetOverlapsOf
// looks up every listed trigger, so it must run while the body is still in the tables. Events
// already collected hold user values, not ids, and stay valid.
bool PhysicsWorld::Remove(BodyId id) {
  auto it = impl_->bodies.find(id);
  if (it == impl_->bodies.end()) return false;
  Body& b = *it->second;
  if (b.enabled) impl_->RemoveFromWorld(b);
  impl_->ForgetOverlapsOf(id);
  auto drop = [id](std::vector<BodyId>& v) {
    v.erase(std::remove(v.begin(), v.end(), id), v.end());
  };
  auto& crowd = impl_->characters;
  crowd.erase(std::remove(crowd.begin(), crowd.end(), &b), crowd.end());
  drop(impl_->triggers);
  drop(impl_->dynamics);
  // Frees the body, so the reference b must not be used past this point.
  impl_->bodies.erase(it);
  auto& byId = impl_->byId;
  // Empty slots at the end are then trimmed: if 3 was removed earlier and 4 goes now, the table
  // ends at the last live id below them.
  byId[id] = nullptr;
  while (!byId.empty() && !byId.back()) byId.pop_back();
  return true;
}

// Asking for the state the body already has changes nothing and returns true. This guard also
// keeps a body from being added to Bullet's world twice.
bool PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
  Body* b = impl_->Find(id);
  if (!b) return false;
  if (b->enabled == enabled) return true;
  b->enabled = enabled;
  if (enabled) {
    impl_->AddToWorld(*b);
    if (b->character) {
      // The level may have changed while the character was away, so its old place may now overlap
      // something.
      b->character->needsDepenetration = true;
      impl_->PlaceCharacterObject(*b);
    }
  } else {
    impl_->RemoveFromWorld(*b);
    impl_->ForgetOverlapsOf(id);
    // ForgetOverlapsOf clears this body out of other triggers' lists; this clears the trigger's
    // own. Whoever is inside when it comes back is reported as entering, and no exits are reported
    // now.
    b->inside.clear();
  }
  return true;
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
  Body* b = impl_->Find(id);
  return b && b->enabled;
}

bool PhysicsWorld::Exists(BodyId id) const {
  return impl_->Find(id) != nullptr;
}

std::optional<uint64_t> PhysicsWorld::UserOf(BodyId id) const {
  Body* b = impl_->Find(id);
  if (!b) return std::nullopt;
  return b->user;
}

bool PhysicsWorld::IsCharacter(BodyId id) const {
  return impl_->FindCharacter(id) != nullptr;
}

size_t PhysicsWorld::BodyCount() const {
  return impl_->bodies.size();
}

// Characters move first, one after another, and are then pushed apart, so the solver meets debris
// with the characters at their final places. Triggers and impacts are collected last, from where
// everything ended up.
void PhysicsWorld::Step(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) Refuse("Step: time step must be positive");
  Impl& w = *impl_;
  w.standing.clear();
  w.crowdNow.clear();
  for (Body* c : w.characters) {
    Body& b = *c;
    detail::Character& ch = *b.character;
    // Cleared before the enabled check, so a character that is switched off does not keep
    // reporting an old landing.
    ch.justLanded = false;
    if (!b.enabled) continue;
    w.MoveCharacter(b, dt);
    // crowdNow and standing are filled side by side because SeparateCharacters uses one index for
    // both; an entry added to just one would push the wrong character. The copy is taken after the
    // move and so holds the new position.
    w.crowdNow.push_back(&b);
    w.standing.push_back({ch.foot, ch.radius, ch.height, ch.move != glm::vec3(0.f)});
  }
  w.SeparateCharacters();
  w.movedBlockers.clear();
  // Must come before the simulation, so that a character near debris is already in the broad phase
  // when the solver looks for contacts.
  w.InviteGuests(dt);
  for (BodyId id : w.dynamics) {
    Body& b = *w.Find(id);
    // Kept for CollectImpacts, which needs the speed debris had before the solver slowed or turned
    // it.
    b.velocityBeforeStep = ToGlm(btRigidBody::upcast(b.object.get())->getLinearVelocity());
  }
  // One step of exactly dt: the caller already runs a fixed-step clock.
  w.world.stepSimulation(dt, 0, dt);
  w.CollectTriggerEvents();
  w.CollectImpacts();
}

// Hands over the events and leaves an empty list, so each is delivered once. Events nobody takes
// pile up from step to step.
std::vector<std::pair<uint64_t, uint64_t>> PhysicsWorld::TakeTriggerEnters() {
  return std::exchange(impl_->enters, {});
}

std::vector<std::pair<uint64_t, uint64_t>> PhysicsWorld::TakeTriggerExits() {
  return std::exchange(impl_->exits, {});
}

std::vector<Impact> PhysicsWorld::TakeImpacts() {
  return std::exchange(impl_->impacts, {});
}

}  // namespace eng::phys
