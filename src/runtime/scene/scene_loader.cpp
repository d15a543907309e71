/*
 * Reads scene files and builds their objects, returning the roots of a tree that is still detached
 * from the world. Text is checked for nesting and parsed, includes are merged, and ExpandObject
 * turns the result into plain objects. SceneBuild then works in a fixed order: Object creates the
 * tree and sets plain fields, ApplySets applies overrides, and ResolveRefs fills in references,
 * which may point to objects created later. Its lists carry work from one pass to the next. When a
 * step throws, BuildFrom deletes the roots built so far and passes the error on.
 */
#include "runtime/scene/scene_loader.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/component.h"
#include "runtime/scene/expand.h"
#include "runtime/scene/field_codec.h"

namespace eng {

namespace {
// Scene files nest a few levels; a file nested thousands deep would exhaust
// the stack of everything that walks it, so it is refused before parsing.
constexpr int kMaxJsonNesting = 200;

// Counts open brackets without checking that they match, which is left to the parser. Brackets
// inside strings do not count, so the scan follows quotes as well.
void CheckNesting(const std::string& path, const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // A backslash hides the next character, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonNesting)
        throw std::runtime_error(path + ": nests deeper than " + std::to_string(kMaxJsonNesting) +
                                 " levels of [ and {");
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
}
}  // namespace

nlohmann::json ReadJsonFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseJsonText(path, ss.str());
}

nlohmann::json ParseJsonText(const std::string& path, const std::string& text) {
  CheckNesting(path, text);
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(path + ": not valid JSON: " + e.what());
  }
}

std::vector<std::string> SceneLoader::ReadCatalogue() const {
  std::string path = dir_ + "/catalogue.json";
  auto j = ReadJsonFile(path);
  // `contains` is false for anything but an object, so a file holding a list is refused here as
  // well.
  if (!j.contains("scenes") || !j["scenes"].is_array())
    throw std::runtime_error(path + ": expected {\"scenes\": [names in build order]}");
  std::vector<std::string> out;
  for (auto& s : j["scenes"]) {
    if (!s.is_string()) throw std::runtime_error(path + ": scene names must be texts");
    out.push_back(s.get<std::string>());
  }
  return out;
}

// "include": ["menu/shop.json", ...] merges other files' templates and
// objects (after this file's own), so several people can own one scene.
static nlohmann::json WithIncludes(const nlohmann::json& doc, const std::string& dir,
                                   const std::string& file, int depth) {
  if (!doc.is_object() || !doc.contains("include")) return doc;
  // Ends a cycle of files that include each other. The scene file itself is at depth 0.
  if (depth > 8) throw std::runtime_error(file + ": includes nest too deep");
  if (!doc["include"].is_array())
    throw std::runtime_error(file + ": \"include\" must be a list of files");
  nlohmann::json out = doc;
  out.erase("include");
  // Lets a scene file consist of includes alone; the loop below adds to both keys.
  if (!out.contains("objects")) out["objects"] = nlohmann::json::array();
  if (!out.contains("templates")) out["templates"] = nlohmann::json::object();
  for (const auto& inc : doc["include"]) {
    if (!inc.is_string()) throw std::runtime_error(file + ": \"include\" must be a list of files");
    // Taken from the scene folder at each level, not from the folder of the including file.
    std::string path = dir + "/" + inc.get<std::string>();
    // The part comes back with its own includes already merged and "include" removed, which is why
    // that key is missing from the allowed ones below.
    nlohmann::json part = WithIncludes(ReadJsonFile(path), dir, path, depth + 1);
    if (!part.is_object() || !part.contains("objects") || !part["objects"].is_array())
      throw std::runtime_error(path + ": expected a list \"objects\"");
    for (auto& [k, v] : part.items())
      if (k != "objects" && k != "templates" && k != "comment")
        throw std::runtime_error(path + ": unknown key \"" + k + "\"");
    if (part.contains("templates"))
      for (auto& [name, t] : part["templates"].items()) {
        // Templates share one set of names across the merged files. A file with templates that is
        // reached by two routes trips this too.
        if (out["templates"].contains(name))
          throw std::runtime_error(path + ": template \"" + name + "\" is defined twice");
        out["templates"][name] = t;
      }
    for (auto& o : part["objects"]) out["objects"].push_back(o);
  }
  return out;
}

std::vector<GameObject*> SceneLoader::Build(World& world, const std::string& scene) const {
  std::string file = FileOf(scene);
  return BuildFrom(world, WithIncludes(ReadJsonFile(file), dir_, file, 0), file);
}

namespace {

// The keys that may remain after expansion: "use", "args" and "repeat" are consumed by
// ExpandObject and would be unknown here.
const std::set<std::string> kObjectKeys = {"name",       "tag",      "layer", "active",
                                           "position",   "rotation", "scale", "keep",
                                           "components", "children", "set"};

// A reference field put aside until the whole tree exists, with the place to name if it fails.
struct PendingField {
  Component* component;
  const FieldInfo* field;
  nlohmann::json value;
  std::string where;
};

struct SceneBuild {
  World& world;
  std::string source;
  std::vector<GameObject*> roots;
  std::vector<PendingField> refs;
  std::vector<std::pair<GameObject*, nlohmann::json>> sets;
  std::vector<GameObject*> keep;

  [[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(source + ": " + where + ": " + what);
  }

  Vec3 Vector(const nlohmann::json& j, const std::string& where, const char* key) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() ||
        !j[2].is_number())
      Fail(where, std::string("\"") + key + "\" must be [x, y, z]");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
  }

  void SetField(Component* c, const FieldInfo& f, const nlohmann::json& v,
                const std::string& where) {
    if (f.shared) Fail(where, "\"" + f.name + "\" is class-wide and cannot be set by a scene");
    // Entries run in the order added, so a later override of the same field is written last and
    // wins, though the earlier value must still resolve.
    if (IsReferenceKind(f)) {
      refs.push_back({c, &f, v, where});
      return;
    }
    try {
      // The resolver is a placeholder: the kinds that call it have already returned above.
      f.set(c, JsonToValue(f, v, world.assets(), [](const std::string&) { return nullptr; }));
    } catch (const std::exception& e) {
      Fail(where, e.what());
    }
  }

  GameObject* Object(const nlohmann::json& j, GameObject* parent, const std::string& parentPath) {
    if (!j.contains("name") || !(j["name"].is_string() || j["name"].is_number_integer()))
      Fail(parentPath + "/?", "every object needs a \"name\" text");
    // "${n}" as a whole name arrives as an integer, 3 for example, and becomes the text "3".
    std::string name = j["name"].is_string() ? j["name"].get<std::string>()
                                             : std::to_string(j["name"].get<long long>());
    std::string path = parentPath + "/" + name;
    for (auto& [k, v] : j.items())
      if (!kObjectKeys.count(k)) Fail(path, "unknown key \"" + k + "\"");

    GameObject* o = world.NewDetached(name);
    // Linked or listed before a further check can throw: the cleanup in BuildFrom starts from
    // `roots`, and an object in neither place would be left behind.
    if (parent) {
      // Linked by hand: the object is not in the world yet.
      o->SetParent(parent, false);
    } else {
      roots.push_back(o);
    }
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) Fail(path, "\"tag\" must be a text");
      o->SetTag(j["tag"].get<std::string>());
    }
    if (j.contains("layer")) {
      if (!j["layer"].is_string()) Fail(path, "\"layer\" must be a layer name");
      int layer = LayerFromName(j["layer"].get<std::string>());
      if (layer < 0) Fail(path, "no layer named \"" + j["layer"].get<std::string>() + "\"");
      o->SetLayer(layer);
    }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) Fail(path, "\"active\" must be true or false");
      o->SetActive(j["active"].get<bool>());
    }
    if (j.contains("keep")) {
      if (!j["keep"].is_boolean()) Fail(path, "\"keep\" must be true or false");
      // Just noted for now; the world is told after the other passes have succeeded.
      if (j["keep"].get<bool>()) keep.push_back(o);
    }
    if (j.contains("position"))
      o->transform().SetLocalPosition(Vector(j["position"], path, "position"));
    if (j.contains("rotation"))
      o->transform().SetLocalEulerAngles(Vector(j["rotation"], path, "rotation"));
    if (j.contains("scale")) o->transform().SetLocalScale(Vector(j["scale"], path, "scale"));

    if (j.contains("components")) {
      if (!j["components"].is_array()) Fail(path, "\"components\" must be a list");
      for (const auto& cj : j["components"]) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
          Fail(path, "each component is an object with a \"type\"");
        std::string typeName = cj["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) Fail(path, "unknown component type \"" + typeName + "\"");
        if (!type->create) Fail(path, "component type \"" + typeName + "\" cannot be placed");
        Component* c = o->AddComponent(*type);
        for (auto& [k, v] : cj.items()) {
          if (k == "type") continue;
          std::string where = path + ": " + typeName + "." + k;
          // "enabled" is set on the component directly, so it is handled before the lookup among
          // the type's declared fields.
          if (k == "enabled") {
            if (!v.is_boolean()) Fail(where, "expected true or false");
            c->SetEnabled(v.get<bool>());
            continue;
          }
          const FieldInfo* f = type->FindField(k);
          if (!f) Fail(where, "unknown field (" + typeName + " declares no \"" + k + "\")");
          SetField(c, *f, v, where);
        }
      }
    }
    // Put aside because its paths may name children, which are built just below. A parent's "set"
    // is recorded before its children's, so a child's own value for the same field is applied
    // later and wins.
    if (j.contains("set")) sets.emplace_back(o, j["set"]);
    if (j.contains("children")) {
      for (const auto& child : j["children"]) Object(child, o, path);
    }
    return o;
  }

  // "set": {"Type.field": v, "Child/Path:Type.field": v} overrides fields of
  // components a template already placed.
  void ApplySets() {
    for (auto& [o, set] : sets) {
      std::string path = o->Path();
      if (!set.is_object()) Fail(path, "\"set\" must be an object");
      for (auto& [key, v] : set.items()) {
        std::string where = path + ": set." + key;
        std::string target = key, objectPath;
        // "Lid/Lock:Door.open" gives objectPath "Lid/Lock" and target "Door.open", then type
        // "Door" and field "open". Without a colon the object itself is meant.
        if (auto colon = key.find(':'); colon != std::string::npos) {
          objectPath = key.substr(0, colon);
          target = key.substr(colon + 1);
        }
        GameObject* holder = objectPath.empty() ? o : o->Find(objectPath);
        if (!holder) Fail(where, "no child \"" + objectPath + "\"");
        auto dot = target.find('.');
        if (dot == std::string::npos) Fail(where, "expected \"Type.field\"");
        const TypeInfo* type = TypeRegistry::Get().Find(target.substr(0, dot));
        if (!type) Fail(where, "unknown component type \"" + target.substr(0, dot) + "\"");
        // Overrides change a component that is already there; they do not add one.
        Component* c = holder->GetComponent(*type);
        if (!c) Fail(where, holder->Path() + " has no " + type->name);
        const FieldInfo* f = type->FindField(target.substr(dot + 1));
        if (!f) Fail(where, "unknown field");
        SetField(c, *f, v, where);
      }
    }
  }

  // Finds the object a scene path names, or gives null, which JsonToValue turns into an error.
  GameObject* Resolve(GameObject* from, const std::string& path) {
    if (path.empty()) return nullptr;
    if (path == ".") return from;
    // "/A/B/C" looks for B/C under the new roots named A. Names can repeat, so a root without that
    // child does not end the search. New roots are tried before the world, so they win over a kept
    // object with the same path.
    if (path.front() == '/') {
      std::string_view rest(path);
      rest.remove_prefix(1);
      size_t slash = rest.find('/');
      std::string_view first = rest.substr(0, slash);
      for (GameObject* r : roots) {
        if (r->name() != first) continue;
        if (slash == std::string_view::npos) return r;
        if (GameObject* found = r->Find(rest.substr(slash + 1))) return found;
      }
      // Objects kept from an earlier scene can be referenced too.
      return world.FindByPath(path);
    }
    std::string_view rel(path);
    // "./C" loses its prefix; other forms, such as "../D", go to Find unchanged.
    if (rel.rfind("./", 0) == 0) rel.remove_prefix(2);
    return from->Find(rel);
  }

  void ResolveRefs() {
    for (auto& p : refs) {
      // Relative paths start at the object holding the component, also when the value came from a
      // "set" higher up.
      GameObject* from = p.component->gameObject();
      try {
        p.field->set(p.component,
                     JsonToValue(*p.field, p.value, world.assets(),
                                 [&](const std::string& path) { return Resolve(from, path); }));
      } catch (const std::exception& e) {
        Fail(p.where, e.what());
      }
    }
  }
};

}  // namespace

std::vector<GameObject*> SceneLoader::BuildFrom(World& world, const nlohmann::json& doc,
                                                const std::string& source) {
  SceneBuild b{world, source, {}, {}, {}, {}};
  try {
    if (!doc.is_object()) b.Fail("top level", "a scene file is a JSON object");
    for (auto& [k, v] : doc.items())
      if (k != "objects" && k != "templates" && k != "comment")
        b.Fail("top level", "unknown key \"" + k + "\"");
    if (!doc.contains("objects") || !doc["objects"].is_array())
      b.Fail("top level", "expected a list \"objects\"");
    nlohmann::json templates =
        doc.contains("templates") ? doc["templates"] : nlohmann::json::object();
    if (!templates.is_object()) b.Fail("top level", "\"templates\" must be an object");
    std::vector<nlohmann::json> expanded;
    const auto& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) {
      std::string where = "/" + (objects[i].is_object() && objects[i].contains("name") &&
                                         objects[i]["name"].is_string()
                                     ? objects[i]["name"].get<std::string>()
                                     : "#" + std::to_string(i));
      try {
        // The scene's own objects start with no variables. The whole list is expanded before the
        // first object is created.
        for (auto& o : scene::ExpandObject(objects[i], templates, {}, where))
          expanded.push_back(std::move(o));
      } catch (const std::exception& e) {
        std::string msg = e.what();
        // A message that already begins with the source is passed on as it is, so that the name
        // does not appear twice.
        if (msg.rfind(source, 0) == 0) throw;
        throw std::runtime_error(source + ": " + msg);
      }
    }
    for (const auto& o : expanded) b.Object(o, nullptr, "");
    // Overrides go before references: a "set" on a reference field adds to `refs`, which must be
    // complete when ResolveRefs walks it.
    b.ApplySets();
    b.ResolveRefs();
    for (GameObject* o : b.keep) world.Keep(o);
  } catch (...) {
    for (GameObject* r : b.roots) world.DeleteDetached(r);
    throw;
  }
  return b.roots;
}

}  // namespace eng
