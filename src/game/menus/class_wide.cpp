/*
 * Finds a field by its type's and its own name in the type registry, then reads or writes it with
 * no object at hand.
 */
#include "game/menus/class_wide.h"

#include <string>

namespace game {

namespace {
const eng::FieldInfo* FindShared(std::string_view type, std::string_view field) {
  const eng::TypeInfo* info = eng::TypeRegistry::Get().Find(type);
  const eng::FieldInfo* f = info ? info->FindField(field) : nullptr;
  // A per-object field counts as missing too, since the callers hand its accessors a null object.
  if (!f || !f->shared) {
    eng::app::LogWarning(std::string("no class-wide field ") + std::string(type) + "." +
                         std::string(field) + " in this build");
    return nullptr;
  }
  return f;
}
}  // namespace

void SetClassWide(std::string_view type, std::string_view field, const eng::Value& value) {
  if (const eng::FieldInfo* f = FindShared(type, field)) f->set(nullptr, value);
}

int ClassWideInt(std::string_view type, std::string_view field, int fallback) {
  const eng::FieldInfo* f = FindShared(type, field);
  if (!f) return fallback;
  eng::Value v = f->get(nullptr);
  if (v.Is<int>()) return v.As<int>();
  // A flag reads as 1 or 0; other types give the fallback.
  if (v.Is<bool>()) return v.As<bool>() ? 1 : 0;
  return fallback;
}

}  // namespace game
