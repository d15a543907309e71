/*
 * Turns the targets and paths of a script into live objects, and names on them into fields and
 * methods. Resolve yields an object and, when the target was found by type, the component that
 * matched; FindField and FindMethod take that pair and look on the component first. What cannot be
 * settled to one answer is thrown as a ScriptFault, except in ResolvePath, which returns null.
 */
#include "scenario/resolve.h"

#include "platform/component.h"
#include "scenario/compare.h"

namespace scenario {

namespace {

// "name" means the object's name and is tested before the type's fields. A type without the field
// simply does not match, but a value that cannot be compared is a ScriptFault quoting the filter.
bool Matches(eng::World& world, eng::Component* c, const TargetFilter& f) {
  if (f.field == "name") return c->gameObject()->name() == f.value;
  const eng::FieldInfo* field = c->type().FindField(f.field);
  if (!field) return false;
  try {
    return CompareField(
        *field, field->get(c), Op::Eq, ExpectedFor(*field, f.value), world.assets(),
        [&](const std::string& p) { return ResolvePath(world, c->gameObject(), p); });
  } catch (const std::exception& e) {
    throw ScriptFault(std::string("[") + f.field + "=" + f.value + "]: " + e.what());
  }
}

// The target as written, with the path it resolved to when that says more.
std::string Named(const Resolved& r, const std::string& targetText) {
  std::string path = r.object->Path();
  return path == targetText ? path : targetText + " (" + path + ")";
}

std::string List(const std::vector<eng::Component*>& found) {
  std::string s;
  for (size_t i = 0; i < found.size() && i < 10; ++i)
    s += (i ? ", " : "") + found[i]->gameObject()->Path();
  if (found.size() > 10) s += ", ...";
  return s;
}

}  // namespace

// A leading slash searches the whole world; other paths start at `from` and give null without it.
// "./Door" and "Door" are the same.
eng::GameObject* ResolvePath(eng::World& world, eng::GameObject* from, const std::string& path) {
  if (path.empty()) return nullptr;
  if (path[0] == '/') return world.FindByPath(path);
  if (!from) return nullptr;
  std::string_view rel(path);
  if (rel.rfind("./", 0) == 0) rel.remove_prefix(2);
  return from->Find(rel);
}

Resolved Resolve(eng::World& world, const TargetSpec& t) {
  if (!t.path.empty()) {
    eng::GameObject* o = world.FindByPath(t.path);
    if (!o) throw ScriptFault("no object at " + t.path + " in scene " + world.activeScene());
    return {o, nullptr};
  }
  std::vector<eng::Component*> found;
  for (eng::Component* c : world.ComponentsOfType(*t.type, true)) {
    bool all = true;
    // After the first filter that fails, the rest are not evaluated for this component.
    for (const TargetFilter& f : t.filters) all = all && Matches(world, c, f);
    if (all) found.push_back(c);
  }
  // Cuts the field name and the one character before it off the end, so messages about the search
  // quote the search alone. A `viaField` of four letters removes five characters.
  std::string base =
      t.text.substr(0, t.text.size() - (t.viaField.empty() ? 0 : t.viaField.size() + 1));
  if (found.empty())
    throw ScriptFault("nothing matches " + base + " in scene " + world.activeScene());
  eng::Component* c = nullptr;
  // The index counts from 1, so #2 is found[1]. Zero means none was given, and then there must be
  // exactly one match.
  if (t.index > 0) {
    if (size_t(t.index) > found.size())
      throw ScriptFault(base + ": only " + std::to_string(found.size()) + " match (" + List(found) +
                        ")");
    c = found[size_t(t.index) - 1];
  } else if (found.size() > 1) {
    throw ScriptFault(base + " matches " + std::to_string(found.size()) + " objects (" +
                      List(found) + "): add a filter or #N");
  } else {
    c = found.front();
  }
  if (t.viaField.empty()) return {c->gameObject(), c};
  // Follows the field to what it holds. A held object comes back without a component, while a held
  // component is kept so that later lookups try it first.
  eng::Value held = t.type->FindField(t.viaField)->get(c);
  if (held.Is<eng::GameObject*>() && held.As<eng::GameObject*>())
    return {held.As<eng::GameObject*>(), nullptr};
  if (held.Is<eng::Component*>() && held.As<eng::Component*>())
    return {held.As<eng::Component*>()->gameObject(), held.As<eng::Component*>()};
  throw ScriptFault(t.text + " holds no object (on " + c->gameObject()->Path() + ")");
}

// The resolved component has precedence; after it, the object's components are searched in order
// and the first that declares the name wins.
FieldOn FindField(const Resolved& r, const std::string& name, const std::string& targetText) {
  if (r.component)
    if (const eng::FieldInfo* f = r.component->type().FindField(name)) return {r.component, f};
  for (auto& c : r.object->components())
    if (const eng::FieldInfo* f = c->type().FindField(name)) return {c.get(), f};
  throw ScriptFault("no component of " + Named(r, targetText) + " declares a field \"" + name +
                    "\"");
}

// Searches in the same order as FindField, so a field and a method of one target may come from
// different components.
MethodOn FindMethod(const Resolved& r, const std::string& name, const std::string& targetText) {
  if (r.component)
    if (const eng::MethodInfo* m = r.component->type().FindMethod(name)) return {r.component, m};
  for (auto& c : r.object->components())
    if (const eng::MethodInfo* m = c->type().FindMethod(name)) return {c.get(), m};
  throw ScriptFault("no component of " + Named(r, targetText) + " has a public action \"" + name +
                    "\"");
}

}  // namespace scenario
