// The base of every behaviour. The runtime calls the hooks below at fixed
// moments of the frame; a hook that a type does not override costs nothing,
// because only overriding types are put on the per-frame lists.
//
// Order within a frame: physics steps (FixedUpdate, then the simulation and
// trigger events) as many times as game time requires, Start of newly live
// components, pointer events on screen pictures, Update, delayed calls and
// timed sequences, LateUpdate, animation, drawing with the GUI passes, and
// last the destruction of removed objects and any scene switch.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/task.h"

namespace eng {

class Collider;

class Component {
 public:
  virtual ~Component() = default;
  // From runs of slots by size, in order of creation as objects are: the
  // components of one kind across a crowd lie side by side.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size);

  GameObject* gameObject() const { return object_; }
  Transform& transform() const { return object_->transform(); }
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const {
    return object_->GetComponent<T>();
  }

  // Hooks. Awake runs once when the object is first active in the world;
  // Start once before the first Update, only while enabled.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  // Pointer events on the screen picture this object carries.
  virtual void OnPointerEnter() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() {}
  // Something entered (or left) a trigger volume on this object.
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnDestroy() {}
  // A component was added to this object or taken off it (this one
  // included, when it is the one added). Lets a component keep pointers to
  // its siblings instead of looking them up each frame; called before the
  // added one wakes, and never while the object itself is being freed.
  virtual void OnComponentsChanged() {}

  // Delayed call of an own declared method after `seconds` of game time.
  void Invoke(std::string_view method, float seconds);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  // Runs the sequence up to its first wait now, the rest in later frames.
  void StartCoroutine(Task task);
  void StopAllCoroutines();

 private:
  friend class World;
  friend class GameObject;
  GameObject* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // enabled and its object active in the world
  bool destroyed_ = false;
  int hookSlot_[4] = {-1, -1, -1, -1};
};

namespace detail {
template <class T>
uint32_t HookMaskOf() {
  uint32_t mask = 0;
  if (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) mask |= kHookUpdate;
  if (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
    mask |= kHookFixedUpdate;
  if (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
    mask |= kHookLateUpdate;
  if (!std::is_same_v<decltype(&T::OnGUI), decltype(&Component::OnGUI)>) mask |= kHookGui;
  if (!std::is_same_v<decltype(&T::OnComponentsChanged), decltype(&Component::OnComponentsChanged)>)
    mask |= kHookComponentsChanged;
  return mask;
}
}  // namespace detail

template <class T, class Base>
Registrar<T, Base>::Registrar(const char* name) {
  static_assert(std::is_base_of_v<Component, T>);
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = std::type_index(typeid(T));
  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T>);
    info->baseType = std::type_index(typeid(Base));
  }
  if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::make_unique<T>(); };
  info->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
  info->hooks = detail::HookMaskOf<T>();
  info->describe = [](TypeInfo& ti) {
    TypeBuilder<T> builder(ti);
    T::Describe(builder);
  };
  TypeRegistry::Get().Add(std::move(info));
}

template <class T>
T* FindObjectOfType() {
  auto all = FindComponentsOfType(TypeOf<T>(), false);
  return all.empty() ? nullptr : static_cast<T*>(all.front());
}

}  // namespace eng
