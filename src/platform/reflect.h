// Components declare their fields and public actions once, here; the scene
// loader, the scenario runner and bound buttons all read the same table.
//
//   class LoadingScreen : public eng::Component {
//    public:
//     static void Describe(eng::TypeBuilder<LoadingScreen>& t) {
//       t.Field("networkissue", &LoadingScreen::networkissue)
//        .Shared("levelname", &LoadingScreen::levelname)
//        .Method("loadlevel", &LoadingScreen::loadlevel);
//     }
//   };
//   SF_COMPONENT(LoadingScreen);   // in the .cpp
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/value.h"

namespace eng {

class Component;
class GameObject;

enum class FieldKind {
  Bool, Int, Float, String, Vec2, Vec3, Color, Picture, Sound, Object, Component, Actions, List
};
const char* FieldKindName(FieldKind kind);

enum class ArgKind { None, Int, Float, String, Bool };

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  FieldKind element = FieldKind::Int;  // for lists
  std::string componentType;           // for Component kinds (and lists of them)
  bool shared = false;                 // class-wide: one value for every instance
  // Finds the component of `componentType` on an object (Component kinds).
  std::function<Component*(GameObject*)> findComponent;
  std::function<void(Component*, const Value&)> set;  // `self` is null for shared fields
  std::function<Value(const Component*)> get;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component*, const Value&)> call;
};

enum Hook : uint32_t {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookGui = 1u << 3,
  kHookComponentsChanged = 1u << 4,
};

struct TypeInfo {
  std::string name;
  std::type_index type{typeid(void)};
  std::type_index baseType{typeid(void)};
  const TypeInfo* base = nullptr;  // resolved when the registry is first used
  std::function<void(TypeInfo&)> describe;
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(const Component*)> isInstance;
  uint32_t hooks = 0;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  // Searches this type and its bases.
  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
  bool IsA(const TypeInfo& other) const;
};

// Types register during static initialisation; their field tables are
// built on first use, when every type (and so every base) is known.
class TypeRegistry {
 public:
  static TypeRegistry& Get();
  void Add(std::unique_ptr<TypeInfo> info);
  void Finalize();
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  std::vector<const TypeInfo*> All() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  bool finalized_ = false;
};

// The registered entry of T, or null. Every type registers during static
// initialisation, so the registry is searched once per type: this is asked
// per object in look-ups made every frame. (Not a guarded static: the first
// search builds the field tables, which ask for types in their turn.)
template <class T>
const TypeInfo* RegisteredType() {
  static std::atomic<const TypeInfo*> found{nullptr};
  const TypeInfo* info = found.load(std::memory_order_acquire);
  if (!info) {
    info = TypeRegistry::Get().Find(std::type_index(typeid(T)));
    found.store(info, std::memory_order_release);
  }
  return info;
}

template <class T>
const TypeInfo& TypeOf() {
  const TypeInfo* info = RegisteredType<T>();
  if (!info) throw std::logic_error(std::string("component type not registered: ") + typeid(T).name());
  return *info;
}

struct ActionList;  // the bound actions of a standard button (platform/ui.h)

namespace detail {

ActionList ActionFromValue(const Value& v);
Value ActionToValue(const ActionList& a);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};

template <class F>
constexpr FieldKind KindOf();

Component* FindComponentOfType(GameObject* object, std::type_index type);
template <class P>
std::string ComponentTypeName() {
  return TypeOf<std::remove_pointer_t<P>>().name;
}

template <class F>
Value ToValue(const F& x);
template <class F>
F FromValue(const Value& v);

}  // namespace detail


template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F>
  TypeBuilder& Field(const char* name, F T::*member) {
    FieldInfo f = Describe<F>(name);
    f.set = [member](Component* self, const Value& v) {
      static_cast<T*>(self)->*member = detail::FromValue<F>(v);
    };
    f.get = [member](const Component* self) {
      return detail::ToValue<F>(static_cast<const T*>(self)->*member);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class F>
  TypeBuilder& Shared(const char* name, F* variable) {
    FieldInfo f = Describe<F>(name);
    f.shared = true;
    f.set = [variable](Component*, const Value& v) { *variable = detail::FromValue<F>(v); };
    f.get = [variable](const Component*) { return detail::ToValue<F>(*variable); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  TypeBuilder& Method(const char* name, void (T::*m)()) {
    info_.methods.push_back({name, ArgKind::None, [m](Component* self, const Value&) {
                               (static_cast<T*>(self)->*m)();
                             }});
    return *this;
  }
  TypeBuilder& Method(const char* name, void (T::*m)(int)) {
    info_.methods.push_back({name, ArgKind::Int, [m](Component* self, const Value& v) {
                               (static_cast<T*>(self)->*m)(v.Is<int>() ? v.As<int>() : 0);
                             }});
    return *this;
  }
  TypeBuilder& Method(const char* name, void (T::*m)(float)) {
    info_.methods.push_back({name, ArgKind::Float, [m](Component* self, const Value& v) {
                               float x = v.Is<float>() ? v.As<float>()
                                         : v.Is<int>() ? float(v.As<int>())
                                                       : 0.f;
                               (static_cast<T*>(self)->*m)(x);
                             }});
    return *this;
  }
  TypeBuilder& Method(const char* name, void (T::*m)(bool)) {
    info_.methods.push_back({name, ArgKind::Bool, [m](Component* self, const Value& v) {
                               (static_cast<T*>(self)->*m)(v.Is<bool>() && v.As<bool>());
                             }});
    return *this;
  }
  TypeBuilder& Method(const char* name, void (T::*m)(const std::string&)) {
    info_.methods.push_back({name, ArgKind::String, [m](Component* self, const Value& v) {
                               static const std::string empty;
                               (static_cast<T*>(self)->*m)(v.Is<std::string>() ? v.As<std::string>()
                                                                               : empty);
                             }});
    return *this;
  }

 private:
  template <class F>
  FieldInfo Describe(const char* name) {
    FieldInfo f;
    f.name = name;
    if constexpr (detail::IsVector<F>::value) {
      using E = typename detail::IsVector<F>::Element;
      f.kind = FieldKind::List;
      f.element = detail::KindOf<E>();
      if constexpr (std::is_pointer_v<E> && !std::is_same_v<E, GameObject*>) {
        f.componentType = detail::ComponentTypeName<E>();
        f.findComponent = [](GameObject* o) {
          return detail::FindComponentOfType(o, typeid(std::remove_pointer_t<E>));
        };
      }
    } else {
      f.kind = detail::KindOf<F>();
      if constexpr (std::is_pointer_v<F> && !std::is_same_v<F, GameObject*>) {
        f.componentType = detail::ComponentTypeName<F>();
        f.findComponent = [](GameObject* o) {
          return detail::FindComponentOfType(o, typeid(std::remove_pointer_t<F>));
        };
      }
    }
    return f;
  }

  TypeInfo& info_;
};

namespace detail {

template <class F>
constexpr FieldKind KindOf() {
  if constexpr (std::is_same_v<F, bool>) return FieldKind::Bool;
  else if constexpr (std::is_same_v<F, int>) return FieldKind::Int;
  else if constexpr (std::is_same_v<F, float>) return FieldKind::Float;
  else if constexpr (std::is_same_v<F, std::string>) return FieldKind::String;
  else if constexpr (std::is_same_v<F, Vec2>) return FieldKind::Vec2;
  else if constexpr (std::is_same_v<F, Vec3>) return FieldKind::Vec3;
  else if constexpr (std::is_same_v<F, Rgba>) return FieldKind::Color;
  else if constexpr (std::is_same_v<F, Picture>) return FieldKind::Picture;
  else if constexpr (std::is_same_v<F, Sound>) return FieldKind::Sound;
  else if constexpr (std::is_same_v<F, GameObject*>) return FieldKind::Object;
  else if constexpr (std::is_same_v<F, ActionList>) return FieldKind::Actions;
  else if constexpr (std::is_pointer_v<F> &&
                     std::is_base_of_v<Component, std::remove_pointer_t<F>>)
    return FieldKind::Component;
  else static_assert(sizeof(F) == 0, "field type cannot be declared");
}

template <class F>
Value ToValue(const F& x) {
  if constexpr (IsVector<F>::value) {
    ValueList list;
    list.reserve(x.size());
    for (const auto& e : x) list.push_back(ToValue(e));
    return Value(std::move(list));
  } else if constexpr (std::is_same_v<F, ActionList>) {
    return ActionToValue(x);
  } else if constexpr (std::is_pointer_v<F> && !std::is_same_v<F, GameObject*>) {
    return Value(static_cast<Component*>(x));
  } else {
    return Value(x);
  }
}

template <class F>
F FromValue(const Value& v) {
  if constexpr (IsVector<F>::value) {
    using E = typename IsVector<F>::Element;
    F out;
    if (v.Is<ValueList>())
      for (const auto& e : v.As<ValueList>()) out.push_back(FromValue<E>(e));
    return out;
  } else if constexpr (std::is_same_v<F, ActionList>) {
    // Called through a pointer of type F so the call waits for F: ActionList
    // is complete only where platform/ui.h is included, and clang checks a
    // call that does not depend on F where the template is written.
    F (*fromValue)(const Value&) = &ActionFromValue;
    return fromValue(v);
  } else if constexpr (std::is_same_v<F, float>) {
    if (v.Is<int>()) return float(v.As<int>());
    return v.Is<float>() ? v.As<float>() : 0.f;
  } else if constexpr (std::is_same_v<F, int>) {
    if (v.Is<float>()) return int(v.As<float>());
    return v.Is<int>() ? v.As<int>() : 0;
  } else if constexpr (std::is_pointer_v<F> && !std::is_same_v<F, GameObject*>) {
    return v.Is<Component*>() ? static_cast<F>(v.As<Component*>()) : nullptr;
  } else {
    return v.Is<F>() ? v.As<F>() : F{};
  }
}

}  // namespace detail

// Registers T (which must have `static void Describe(TypeBuilder<T>&)`) under
// its own name; `Base` is a registered component type T derives from, whose
// fields and methods T inherits.
template <class T, class Base = void>
struct Registrar {
  explicit Registrar(const char* name);
};

}  // namespace eng

#define SF_CONCAT_INNER(a, b) a##b
#define SF_CONCAT(a, b) SF_CONCAT_INNER(a, b)
#define SF_COMPONENT(T) \
  static const ::eng::Registrar<T> SF_CONCAT(sf_registrar_, __LINE__) { #T }
#define SF_COMPONENT_WITH_BASE(T, B) \
  static const ::eng::Registrar<T, B> SF_CONCAT(sf_registrar_, __LINE__) { #T }
