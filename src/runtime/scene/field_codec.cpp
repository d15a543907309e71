/*
 * Converts JSON into the typed Value a reflected field expects, or throws std::runtime_error
 * saying what is wrong. JsonToValue is the entry: it sends a plain field straight to Element and a
 * list field item by item, and Element switches on the kind. Pictures and sounds are looked up in
 * the catalogue, while object, component and action fields go through the caller's resolver, so
 * their objects must be findable by then. IsReferenceKind tells a caller which fields need that.
 */
#include "runtime/scene/field_codec.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/component.h"
#include "runtime/assets/catalogue.h"

namespace eng {

namespace {
std::string Kind(const nlohmann::json& j) {
  if (j.is_boolean()) return "a boolean";
  // Integers also answer true to is_number, so they are tested first.
  if (j.is_number_integer()) return "an integer";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a text";
  if (j.is_array()) return "a list";
  if (j.is_object()) return "an object";
  return "null";
}

[[noreturn]] void Expected(const char* what, const nlohmann::json& j) {
  throw std::runtime_error(std::string("expected ") + what + ", got " + Kind(j));
}

float Num(const nlohmann::json& j) {
  if (!j.is_number()) Expected("a number", j);
  const double v = j.get<double>();
  // Written as a negated <= so that NaN, for which the comparison is false, is refused along with
  // the infinities and values such as 1e39. Testing before the cast matters, since C++ does not
  // define the conversion of a value outside the range of float.
  if (!(std::abs(v) <= std::numeric_limits<float>::max()))
    throw std::runtime_error("the number " + j.dump() + " is out of range for a decimal field");
  return float(v);
}

Rgba ParseColor(const nlohmann::json& j) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) Expected("a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
    if (s[0] != '#') Expected("a colour \"#rrggbb\"", j);
    // Two digits become 0 to 1: "#ff8000" gives 255/255 = 1, 128/255 (about 0.502) and 0, with
    // alpha 1 because the string has 7 characters.
    auto byte = [&](size_t i) { return float(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.f; };
    try {
      return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.f};
    } catch (const std::exception&) {
      Expected("a colour with hexadecimal digits", j);
    }
  }
  if (!j.is_array() || j.size() < 3 || j.size() > 4) Expected("a colour [r, g, b(, a)]", j);
  return {Num(j[0]), Num(j[1]), Num(j[2]), j.size() == 4 ? Num(j[3]) : 1.f};
}

Value Element(FieldKind kind, const FieldInfo& f, const nlohmann::json& j,
              const AssetCatalogue& assets, const PathResolver& resolve) {
  switch (kind) {
    case FieldKind::Bool:
      if (!j.is_boolean()) Expected("true or false", j);
      return Value(j.get<bool>());
    case FieldKind::Int:
      if (!j.is_number_integer()) Expected("an integer", j);
      // The parser keeps non-negative integers as unsigned 64-bit, so the limit is tested in the
      // type the number has: read as int64_t, a huge value could wrap to a negative one and pass.
      // 3000000000 is refused, as it exceeds 2147483647.
      if (j.is_number_unsigned() ? j.get<uint64_t>() > uint64_t(INT32_MAX)
                                 : j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX)
        throw std::runtime_error("the number " + j.dump() +
                                 " is out of range for a whole-number field");
      return Value(j.get<int>());
    case FieldKind::Float:
      return Value(Num(j));
    case FieldKind::String:
      // A template's "${n}" comes out as a number; in a text field it is its digits.
      if (j.is_number_integer()) return Value(std::to_string(j.get<long long>()));
      if (!j.is_string()) Expected("a text", j);
      return Value(j.get<std::string>());
    case FieldKind::Vec2:
      if (!j.is_array() || j.size() != 2) Expected("[x, y]", j);
      return Value(Vec2(Num(j[0]), Num(j[1])));
    case FieldKind::Vec3:
      if (!j.is_array() || j.size() != 3) Expected("[x, y, z]", j);
      return Value(Vec3(Num(j[0]), Num(j[1]), Num(j[2])));
    case FieldKind::Color:
      return Value(ParseColor(j));
    case FieldKind::Picture: {
      // Null gives an empty picture; a name the catalogue does not know is an error instead.
      // Sounds follow the same rule.
      if (j.is_null()) return Value(Picture{});
      if (!j.is_string()) Expected("a picture name", j);
      const PictureDesc* p = assets.Picture(j.get<std::string>());
      if (!p) throw std::runtime_error("no picture named \"" + j.get<std::string>() + "\"");
      return Value(Picture{p});
    }
    case FieldKind::Sound: {
      if (j.is_null()) return Value(Sound{});
      if (!j.is_string()) Expected("a sound name", j);
      const SoundDesc* s = assets.SoundInfo(j.get<std::string>());
      if (!s) throw std::runtime_error("no sound named \"" + j.get<std::string>() + "\"");
      return Value(Sound{s});
    }
    case FieldKind::Object: {
      if (j.is_null()) return Value(static_cast<GameObject*>(nullptr));
      if (!j.is_string()) Expected("an object path", j);
      GameObject* o = resolve(j.get<std::string>());
      if (!o) throw std::runtime_error("no object at \"" + j.get<std::string>() + "\"");
      return Value(o);
    }
    case FieldKind::Component: {
      if (j.is_null()) return Value(static_cast<Component*>(nullptr));
      if (!j.is_string()) Expected("an object path", j);
      GameObject* o = resolve(j.get<std::string>());
      if (!o) throw std::runtime_error("no object at \"" + j.get<std::string>() + "\"");
      // `f` carries the lookup for the component type the field was declared with. A field without
      // one ends in the same error as an object lacking the component.
      Component* c = f.findComponent ? f.findComponent(o) : nullptr;
      if (!c)
        throw std::runtime_error("the object at \"" + j.get<std::string>() + "\" has no " +
                                 f.componentType);
      return Value(c);
    }
    case FieldKind::Actions: {
      if (!j.is_array()) Expected("a list of actions", j);
      // Each action becomes a list of five slots: a code (0 call, 1 show, 2 hide), the object, the
      // type name, the method name and the argument. Show and hide leave the last three empty but
      // keep the shape.
      ValueList out;
      for (const auto& a : j) {
        if (!a.is_object()) Expected("an action object", a);
        if (a.contains("show") || a.contains("hide")) {
          // With both keys present, "show" wins and "hide" is ignored.
          bool show = a.contains("show");
          const auto& path = show ? a["show"] : a["hide"];
          if (!path.is_string()) Expected("an object path", path);
          GameObject* o = resolve(path.get<std::string>());
          if (!o) throw std::runtime_error("no object at \"" + path.get<std::string>() + "\"");
          out.push_back(Value(ValueList{Value(show ? 1 : 2), Value(o), Value(std::string()),
                                        Value(std::string()), Value()}));
          continue;
        }
        if (!a.contains("target") || !a.contains("call") || !a["target"].is_string() ||
            !a["call"].is_string())
          throw std::runtime_error(
              "an action is {\"target\": path, \"call\": \"Type.Method\"(, \"arg\": v)} or "
              "{\"show\": path} or {\"hide\": path}");
        std::string call = a["call"].get<std::string>();
        // "Door.Open" splits at index 4 into "Door" and "Open". Type, method, object and component
        // are all checked now, so a misspelt action stops the conversion instead of entering the
        // list.
        size_t dot = call.find('.');
        if (dot == std::string::npos) throw std::runtime_error("\"call\" must be \"Type.Method\"");
        std::string type = call.substr(0, dot), method = call.substr(dot + 1);
        const TypeInfo* t = TypeRegistry::Get().Find(type);
        if (!t) throw std::runtime_error("no component type \"" + type + "\"");
        const MethodInfo* m = t->FindMethod(method);
        if (!m) throw std::runtime_error(type + " has no action \"" + method + "\"");
        GameObject* o = resolve(a["target"].get<std::string>());
        if (!o) throw std::runtime_error("no object at \"" + a["target"].get<std::string>() + "\"");
        if (!o->GetComponent(*t))
          throw std::runtime_error("the object at \"" + a["target"].get<std::string>() +
                                   "\" has no " + type);
        // Stays a default Value when no "arg" is given, even for a method that declares one; an
        // explicit null counts as given.
        Value arg;
        if (a.contains("arg")) {
          const auto& v = a["arg"];
          switch (m->arg) {
            case ArgKind::None:
              throw std::runtime_error(call + " takes no argument");
            case ArgKind::Int:
              if (!v.is_number_integer()) Expected("an integer argument", v);
              arg = Value(v.get<int>());
              break;
            case ArgKind::Float:
              arg = Value(Num(v));
              break;
            case ArgKind::Bool:
              if (!v.is_boolean()) Expected("a boolean argument", v);
              arg = Value(v.get<bool>());
              break;
            case ArgKind::String:
              if (v.is_number_integer()) {
                arg = Value(std::to_string(v.get<long long>()));
                break;
              }
              if (!v.is_string()) Expected("a text argument", v);
              arg = Value(v.get<std::string>());
              break;
          }
        }
        out.push_back(Value(ValueList{Value(0), Value(o), Value(type), Value(method), arg}));
      }
      return Value(std::move(out));
    }
    case FieldKind::List:
      // A list inside a list ends here: Element handles single values, and JsonToValue unpacks one
      // level.
      break;
  }
  throw std::runtime_error("unsupported field kind");
}
}  // namespace

bool IsReferenceKind(const FieldInfo& f) {
  // A list of references needs the same treatment as a single one, so the element kind decides.
  FieldKind k = f.kind == FieldKind::List ? f.element : f.kind;
  return k == FieldKind::Object || k == FieldKind::Component || k == FieldKind::Actions;
}

Value JsonToValue(const FieldInfo& f, const nlohmann::json& j, const AssetCatalogue& assets,
                  const PathResolver& resolve) {
  if (f.kind != FieldKind::List) return Element(f.kind, f, j, assets, resolve);
  if (!j.is_array()) Expected("a list", j);
  ValueList out;
  for (size_t i = 0; i < j.size(); ++i) {
    try {
      // `f` goes along with the element kind because a component item still needs the field's
      // findComponent.
      out.push_back(Element(f.element, f, j[i], assets, resolve));
    } catch (const std::exception& e) {
      throw std::runtime_error("item " + std::to_string(i) + ": " + e.what());
    }
  }
  return Value(std::move(out));
}

nlohmann::json ParseLooseJson(const std::string& text) {
  try {
    // So 12 becomes an integer, true a boolean, and a bare word, which is not valid JSON, a text.
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception&) {
    return nlohmann::json(text);
  }
}

}  // namespace eng
