// Scene objects: a name, a tag, a layer, an active flag, a place in the
// hierarchy, a transform and the components that give it behaviour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/math.h"
#include "platform/reflect.h"

namespace eng {

class Component;
class GameObject;
class World;

namespace detail {
// The one copy of a tag, which lives as long as the process.
const std::string& InternTag(std::string_view tag);
// The copy of a tag some object was given at some time; null for any other.
const std::string* FindTag(std::string_view tag);

// The entry a component was made from. A template on the type looked for,
// so that Component is complete where it is used.
template <class T, class C>
const TypeInfo* EntryOf(const C& component) {
  return &component.type();
}
}  // namespace detail

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  void SetLocalRotation(Quat q) { localRotation_ = glm::normalize(q); }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(Vec3 e) { localRotation_ = EulerToQuat(e); }

  Vec3 position() const;
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(Vec3 e) { SetRotation(EulerToQuat(e)); }
  Vec3 lossyScale() const;

  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

  void LookAt(Vec3 target, Vec3 worldUp = {0, 1, 0});
  // Moves along the object's own axes (`selfSpace`) or the world's.
  void Translate(Vec3 delta, bool selfSpace = true);
  void Rotate(Vec3 eulerDegrees, bool selfSpace = true);

  Mat4 localToWorld() const;
  Vec3 TransformPoint(Vec3 p) const;
  Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
  Vec3 InverseTransformPoint(Vec3 p) const;

 private:
  GameObject* owner_;
  Vec3 localPosition_{0.f};
  Quat localRotation_{1.f, 0.f, 0.f, 0.f};
  Vec3 localScale_{1.f};
};

class alignas(64) GameObject {
 public:
  GameObject(World* world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  // From blocks of slots handed out in order of creation: the objects of one
  // instantiated tree lie side by side, so a pass over a crowd streams
  // through memory instead of jumping about the heap.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);

  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return *tag_; }
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return *tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* Child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // Keeps the world position and rotation unless `keepWorld` is false.
  void SetParent(GameObject* parent, bool keepWorld = true);
  void DetachFromParent() { SetParent(nullptr, true); }
  // A child by relative path of names ("Panel/OK"); null when absent.
  GameObject* Find(std::string_view path) const;
  // "/Root/Child/Obj" from the scene root.
  std::string Path() const;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_final_v<T>) {
      // Nothing derives from a final type, so a component is one exactly
      // when it was made from T's entry: a compare of pointers instead of a
      // dynamic cast, for the look-ups made per enemy every frame.
      const TypeInfo* want = RegisteredType<T>();
      if (!want) return nullptr;
      for (auto& c : components_)
        if (detail::EntryOf<T>(*c) == want) return static_cast<T*>(c.get());
    } else {
      for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  Component* GetComponent(const TypeInfo& type) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(TypeOf<T>()));
  }
  Component* AddComponent(const TypeInfo& type);

  // Calls the no-argument method `name` on every component that declares it.
  void SendMessage(std::string_view name);

  bool pendingDestroy() const { return pendingDestroy_; }
  bool keptAcrossScenes() const { return kept_; }
  World* world() const { return world_; }

 private:
  friend class World;
  // Tells the components that keep pointers to their siblings that the list
  // of components has changed.
  void ComponentsChanged();
  // The fields every frame reads (place, parent, active flags, components)
  // come first and fill the first cache lines; the name and tag, read by
  // look-ups and saves, come last. Objects are 64-byte aligned, so a pass
  // over a crowd's transforms meets one line per object.
  Transform transform_{this};
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // true once the object is in the live world and active
  bool inWorld_ = false;
  bool pendingDestroy_ = false;
  int layer_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<GameObject*> children_;
  World* world_;
  uint64_t id_;
  bool kept_ = false;
  std::string name_;
  // A scene has a handful of tags: each is kept once, and an object holds
  // a pointer to it.
  const std::string* tag_ = &detail::InternTag("Untagged");
};

// Object creation and removal on the running world.
GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
// Copies a template with all its children and components, at the root of
// the scene and at the template's world placement; the copy is active when
// the template is. References inside the copied tree point at the copies.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation);
// Takes effect at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
// An active object by path "/Root/Child" or by plain name.
GameObject* FindObject(std::string_view pathOrName);
template <class T>
T* FindObjectOfType();
std::vector<Component*> FindComponentsOfType(const TypeInfo& type, bool includeInactive);

// Layers by name ("Default", "UI", "Radar", "Invisible", ...).
int LayerFromName(std::string_view name);
std::string LayerName(int layer);

}  // namespace eng
