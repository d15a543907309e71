/*
 * Keeps one record per component type and answers questions about its fields, methods and bases.
 * Types are added first and completed later: the first lookup that needs it links each record to
 * its base and runs its describe function, and adding another type makes the next such lookup do
 * this again for whatever is still open.
 */
#include <algorithm>
#include <stdexcept>

#include "platform/component.h"
#include "platform/reflect.h"

namespace eng {

const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "boolean";
    case FieldKind::Int: return "integer";
    case FieldKind::Float: return "number";
    case FieldKind::String: return "text";
    case FieldKind::Vec2: return "2-vector";
    case FieldKind::Vec3: return "3-vector";
    case FieldKind::Color: return "colour";
    case FieldKind::Picture: return "picture";
    case FieldKind::Sound: return "sound";
    case FieldKind::Object: return "object reference";
    case FieldKind::Component: return "component reference";
    case FieldKind::Actions: return "button actions";
    case FieldKind::List: return "list";
  }
  return "?";
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  // This lookup leaves the registry unfinalized when the type is new, so adding types one after
  // another does not describe them early.
  if (Find(info->type)) return;  // the same type linked in twice
  types_.push_back(std::move(info));
  finalized_ = false;
}

void TypeRegistry::Finalize() {
  if (finalized_) return;
  // Set before the work, so a lookup made from within a describe function returns here instead of
  // starting over.
  finalized_ = true;
  for (auto& t : types_) {
    if (t->baseType != std::type_index(typeid(void)) && !t->base) {
      for (auto& b : types_)
        if (b->type == t->baseType) t->base = b.get();
    }
  }
  // A second pass, so that every base link that can be made is in place before the first describe
  // runs.
  for (auto& t : types_) {
    if (t->describe) {
      auto describe = std::move(t->describe);
      t->describe = nullptr;
      describe(*t);
    }
  }
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  const_cast<TypeRegistry*>(this)->Finalize();
  for (auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  for (auto& t : types_)
    if (t->type == type) {
      const_cast<TypeRegistry*>(this)->Finalize();
      return t.get();
    }
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  const_cast<TypeRegistry*>(this)->Finalize();
  std::vector<const TypeInfo*> out;
  for (auto& t : types_) out.push_back(t.get());
  return out;
}

// Searches the type itself before its bases, so a field declared again in a derived type hides the
// base's.
const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const MethodInfo& m : t->methods)
      if (m.name == method) return &m;
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

namespace detail {
Component* FindComponentOfType(GameObject* object, std::type_index type) {
  if (!object) return nullptr;
  const TypeInfo* info = TypeRegistry::Get().Find(type);
  return info ? object->GetComponent(*info) : nullptr;
}
}  // namespace detail

}  // namespace eng
