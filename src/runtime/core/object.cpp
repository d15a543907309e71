/*
 * Implements the scene's objects, their transforms and component lists, and the free functions
 * that act on the current world. A transform stores local position, rotation and scale alone;
 * world values are worked out through the chain of parents on each call, so no cached copy needs
 * refreshing when a parent moves. A change of activity, parent or components is made here and then
 * reported to the object's world, if it has one, while a tag change is handed to that world whole.
 */
#include "platform/object.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <mutex>
#include <set>

#include "platform/component.h"
#include "runtime/core/slots.h"
#include "runtime/core/world.h"

namespace eng {

namespace {
uint64_t g_nextId = 1;
}  // namespace

namespace {
// Nothing here erases a name, and a std::set keeps its elements in place as others are added, so
// the address of a name stays good and can stand for the tag.
struct Tags {
  std::mutex mutex;
  std::set<std::string, std::less<>> names;
};
Tags& TheTags() {
  // Never destroyed: objects torn down at exit still point at their tags.
  static auto* tags = new Tags;
  return *tags;
}
}  // namespace

const std::string& detail::InternTag(std::string_view tag) {
  Tags& t = TheTags();
  std::lock_guard lock(t.mutex);
  auto it = t.names.find(tag);
  if (it == t.names.end()) it = t.names.emplace(tag).first;
  return *it;
}

const std::string* detail::FindTag(std::string_view tag) {
  Tags& t = TheTags();
  std::lock_guard lock(t.mutex);
  auto it = t.names.find(tag);
  return it == t.names.end() ? nullptr : &*it;
}

// --------------------------------------------------------------- Transform

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

Mat4 Transform::localToWorld() const {
  Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1.f), localScale_);
  Transform* p = parent();
  return p ? p->localToWorld() * local : local;
}

Vec3 Transform::position() const {
  // Scale, rotate and move up the chain of parents rather than building their
  // matrices: a crowd asks for thousands of positions a frame.
  Vec3 p = localPosition_;
  // The object's own rotation and scale do not move its origin, so the walk starts at the parent.
  // With local x 1 under a parent at x 10 scaled by 2, p becomes 10 + 2 * 1 = 12, which the next
  // parent up takes as its local point.
  for (const Transform* t = parent(); t; t = t->parent())
    p = t->localPosition_ + t->localRotation_ * (t->localScale_ * p);
  return p;
}

void Transform::SetPosition(Vec3 world) {
  Transform* p = parent();
  // The inverse of the parent's matrix takes the point back to local space; it exists only if no
  // ancestor has a zero scale.
  localPosition_ = p ? Vec3(glm::inverse(p->localToWorld()) * Vec4(world, 1.f)) : world;
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat world) {
  Transform* p = parent();
  // Normalized so that rounding over many turns does not build up in the stored quaternion.
  localRotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

// Multiplies axis by axis and ignores rotation: under a parent scaled (2, 1, 1), a child turned 90
// degrees about z still reports x as 2, though its y axis is the one stretched.
Vec3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
  Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  dir = glm::normalize(dir);
  Vec3 up = worldUp;
  // Close to the up axis the cross product below nears zero. Looking straight up with up (0, 1, 0)
  // gives a dot of 1, so +z takes over as up.
  if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.999f) up = Vec3(0, 0, 1);
  // Columns: right, up, forward (forward is +z).
  Vec3 right = glm::normalize(glm::cross(up, dir));
  Vec3 realUp = glm::cross(dir, right);
  glm::mat3 m(right, realUp, dir);
  SetRotation(glm::quat_cast(m));
}

void Transform::Translate(Vec3 delta, bool selfSpace) {
  SetPosition(position() + (selfSpace ? rotation() * delta : delta));
}

void Transform::Rotate(Vec3 euler, bool selfSpace) {
  Quat q = EulerToQuat(euler);
  if (selfSpace)
    localRotation_ = glm::normalize(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

Vec3 Transform::TransformPoint(Vec3 p) const {
  return Vec3(localToWorld() * Vec4(p, 1.f));
}
Vec3 Transform::InverseTransformPoint(Vec3 p) const {
  return Vec3(glm::inverse(localToWorld()) * Vec4(p, 1.f));
}

// -------------------------------------------------------------- GameObject

GameObject::GameObject(World* world, std::string name)
    : world_(world), id_(g_nextId++), name_(std::move(name)) {}

// Three cache lines: the hot first two and the names.
static_assert(sizeof(GameObject) <= 3 * detail::kSlotAlign);

void* GameObject::operator new(std::size_t size) {
  return detail::TakeSlot(size);
}

void GameObject::operator delete(void* p, std::size_t size) {
  detail::GiveSlot(p, size);
}

GameObject::~GameObject() {
  if (world_) world_->Retag(this, nullptr);
}

void GameObject::SetTag(std::string_view tag) {
  const std::string* interned = &detail::InternTag(tag);
  if (world_)
    world_->Retag(this, interned);
  else
    tag_ = interned;
}

// Sets the object's own flag only; activeInHierarchy_ is not written here, and an unchanged value
// is not reported.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (world_) world_->OnActiveChanged(this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before the links change, since both are worked out through the current parent.
  Vec3 pos = transform_.position();
  Quat rot = transform_.rotation();
  GameObject* old = parent_;
  if (old) {
    auto& s = old->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  }
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  // Scale is not made up for: under a new parent scaled by 2, an unscaled root keeps its place but
  // doubles in size.
  if (keepWorld) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
  }
  if (world_) world_->OnParentChanged(this, old);
}

// Walks one part at a time: "../Gun" goes up to the parent, then to its first child named Gun that
// is not about to be destroyed. An empty path gives the object itself.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    if (part == "..")
      next = cur->parent_;
    else if (part == ".")
      next = cur;
    else
      for (GameObject* c : cur->children_)
        if (c->name_ == part && !c->pendingDestroy_) {
          next = c;
          break;
        }
    if (!next) return nullptr;
    cur = next;
    // Needed to end the loop: npos + 1 wraps to 0, so the path would never get shorter.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  std::string p = "/" + name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = "/" + o->name_ + p;
  return p;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (c->type().IsA(type)) return c.get();
  return nullptr;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) throw std::logic_error("component type " + type.name + " cannot be created");
  auto c = type.create();
  Component* raw = c.get();
  // Both are set before any hook runs; ComponentsChanged reads type_ to decide whom to call.
  c->object_ = this;
  c->type_ = &type;
  components_.push_back(std::move(c));
  ComponentsChanged();
  if (world_) world_->OnComponentAdded(raw);
  return raw;
}

void GameObject::ComponentsChanged() {
  // By index: a component may add another in its turn.
  for (size_t i = 0; i < components_.size(); ++i) {
    // A nested add runs its own round over the list, and this loop then reaches the new component
    // too, so one component may be told more than once.
    Component* c = components_[i].get();
    if (c->type_->hooks & kHookComponentsChanged) c->OnComponentsChanged();
  }
}

void GameObject::SendMessage(std::string_view name) {
  // Listed before any call, so a method that adds a component cannot upset the loop; the newcomer
  // misses this message.
  std::vector<Component*> targets;
  for (auto& c : components_) targets.push_back(c.get());
  // An inactive object receives nothing, as with every other event.
  if (!activeInHierarchy_) return;
  if (world_ && world_->journal().recordMessages)
    world_->journal().messages.push_back({world_->frameCount(), id_, std::string(name)});
  for (Component* c : targets) {
    // Components without such a method, or whose method takes an argument, are passed over
    // silently.
    if (const MethodInfo* m = c->type().FindMethod(name); m && m->arg == ArgKind::None)
      m->call(c, Value());
  }
}

// ------------------------------------------------------------------ Component

void* Component::operator new(std::size_t size) {
  return detail::TakeSlot(size);
}

void Component::operator delete(void* p, std::size_t size) {
  detail::GiveSlot(p, size);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ && object_->world()) object_->world()->OnEnabledChanged(this);
}

void Component::Invoke(std::string_view method, float seconds) {
  World::Current().Invoke(this, std::string(method), seconds);
}
void Component::CancelInvoke() {
  World::Current().CancelInvoke(this, "");
}
// An empty name is what the form without arguments sends, so one given here is dropped rather than
// taken for that call.
void Component::CancelInvoke(std::string_view method) {
  if (!method.empty()) World::Current().CancelInvoke(this, method);
}
bool Component::IsInvoking(std::string_view method) const {
  return World::Current().IsInvoking(this, method);
}
void Component::StartCoroutine(Task task) {
  World::Current().StartCoroutine(this, std::move(task));
}
void Component::StopAllCoroutines() {
  World::Current().StopCoroutines(this);
}

// -------------------------------------------------------- free functions

GameObject* CreateObject(std::string name, GameObject* parent) {
  return World::Current().Create(std::move(name), parent);
}
GameObject* Instantiate(const GameObject* original) {
  return original ? World::Current().Clone(original, nullptr) : nullptr;
}
GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation) {
  if (!original) return nullptr;
  // Placed before it joins the world, so its creation already sees the spot.
  std::pair<Vec3, Quat> placement{position, rotation};
  return World::Current().Clone(original, nullptr, &placement);
}
void Destroy(GameObject* object) {
  World::Current().Destroy(object);
}
void Destroy(Component* component) {
  World::Current().Destroy(component);
}
void DontDestroyOnLoad(GameObject* object) {
  World::Current().Keep(object);
}

GameObject* FindWithTag(std::string_view tag) {
  return World::Current().FirstWithTag(tag);
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  World::Current().ForEachObject(
      [&](GameObject* o) {
        if (o->CompareTag(tag) && !o->pendingDestroy()) out.push_back(o);
      },
      false);
  return out;
}

// Only a leading slash makes this a path; "Arm/Hand" is compared whole, as the name of a single
// object.
GameObject* FindObject(std::string_view pathOrName) {
  World& w = World::Current();
  if (!pathOrName.empty() && pathOrName.front() == '/') return w.FindByPath(pathOrName);
  GameObject* found = nullptr;
  w.ForEachObject(
      [&](GameObject* o) {
        if (!found && o->name() == pathOrName && !o->pendingDestroy()) found = o;
      },
      false);
  return found;
}

std::vector<Component*> FindComponentsOfType(const TypeInfo& type, bool includeInactive) {
  return World::Current().ComponentsOfType(type, includeInactive);
}

namespace {
// The position is the layer number, which cameras test as a bit of their culling mask, so
// reordering would change what they draw. The entries after Pickup, 16 to 31, are null.
const char* kLayers[32] = {
    "Default", "TransparentFX", "Ignore Raycast", "",      "Water",     "UI",     "",
    "",        "Player",        "Enemy",          "Radar", "Invisible", "Weapon", "Trigger",
    "Level",   "Pickup"};
}

// "Enemy" gives 9; an empty name gives -1 rather than the first blank entry, 3.
int LayerFromName(std::string_view name) {
  for (int i = 0; i < 32; ++i)
    if (kLayers[i] && name == kLayers[i] && !name.empty()) return i;
  return -1;
}

std::string LayerName(int layer) {
  return layer >= 0 && layer < 32 && kLayers[layer] ? kLayers[layer] : "";
}

}  // namespace eng
