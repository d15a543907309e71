/*
 * Decides whether a field's actual value meets what a script expects. ExpectedFor turns the
 * written text into JSON, and CompareField puts it through CheckComparable before comparing by the
 * field's kind. Numbers go to CompareNumbers together with the operator; the other kinds settle on
 * one equal flag, which == returns as it is and != turns round. Show and ShowNumber word the
 * values for messages.
 */
#include "scenario/compare.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/component.h"

namespace scenario {

namespace {

bool OrderOp(Op op) {
  return op != Op::Eq && op != Op::Ne;
}

// A component answers with the path of the object it sits on, so both kinds compare and print
// alike. A null pointer, or a value of neither type, gives "null".
std::string ObjectPathOf(const eng::Value& v) {
  if (v.Is<eng::GameObject*>() && v.As<eng::GameObject*>()) return v.As<eng::GameObject*>()->Path();
  if (v.Is<eng::Component*>() && v.As<eng::Component*>())
    return v.As<eng::Component*>()->gameObject()->Path();
  return "null";
}

// Vectors and colours match when each component is within the tolerance on its own. Other pairs,
// two different types among them, match when their texts are the same.
bool Components(const eng::Value& a, const eng::Value& b, double tol) {
  auto near = [tol](float x, float y) { return std::fabs(double(x) - double(y)) <= tol; };
  if (a.Is<eng::Vec2>() && b.Is<eng::Vec2>())
    return near(a.As<eng::Vec2>().x, b.As<eng::Vec2>().x) &&
           near(a.As<eng::Vec2>().y, b.As<eng::Vec2>().y);
  if (a.Is<eng::Vec3>() && b.Is<eng::Vec3>()) {
    auto x = a.As<eng::Vec3>(), y = b.As<eng::Vec3>();
    return near(x.x, y.x) && near(x.y, y.y) && near(x.z, y.z);
  }
  if (a.Is<eng::Rgba>() && b.Is<eng::Rgba>()) {
    auto x = a.As<eng::Rgba>(), y = b.As<eng::Rgba>();
    return near(x.r, y.r) && near(x.g, y.g) && near(x.b, y.b) && near(x.a, y.a);
  }
  return eng::ToString(a) == eng::ToString(b);
}

}  // namespace

// Equality within the tolerance goes before order: for 1.00005 against 1 with a tolerance of 1e-4,
// ==, <= and >= hold, while > and != fail.
bool CompareNumbers(double a, Op op, double e, double tol) {
  bool eq = std::fabs(a - e) <= tol;
  switch (op) {
    case Op::Eq:
      return eq;
    case Op::Ne:
      return !eq;
    case Op::Lt:
      return a < e && !eq;
    case Op::Le:
      return a < e || eq;
    case Op::Gt:
      return a > e && !eq;
    case Op::Ge:
      return a > e || eq;
  }
  return false;
}

// A text field gets a JSON string in every case, which CompareField relies on when it reads one:
// 42 written for a text field becomes the text "42".
nlohmann::json ExpectedFor(const eng::FieldInfo& field, const std::string& written) {
  nlohmann::json j = eng::ParseLooseJson(written);
  if (field.kind == eng::FieldKind::String && !j.is_string()) return nlohmann::json(written);
  return j;
}

void CheckComparable(const eng::FieldInfo& f, Op op, const nlohmann::json& e,
                     const eng::AssetCatalogue& assets) {
  using K = eng::FieldKind;
  std::string kind = eng::FieldKindName(f.kind);
  if (f.kind != K::Int && f.kind != K::Float && OrderOp(op))
    throw std::runtime_error("\"" + f.name + "\" is a " + kind + ": compare it with == or !=");
  switch (f.kind) {
    case K::Bool:
      if (!e.is_boolean())
        throw std::runtime_error("\"" + f.name + "\" is a boolean: expected true or false");
      return;
    case K::Int:
    case K::Float:
      if (!e.is_number())
        throw std::runtime_error("\"" + f.name + "\" is a " + kind + ": expected a number");
      return;
    case K::String:
      return;
    case K::Object:
    case K::Component:
      if (!e.is_string() && !e.is_null())
        throw std::runtime_error("\"" + f.name + "\" holds an object: expected its path or null");
      return;
    case K::List:
    case K::Actions:
      return;  // checked against the running scene
    default:
      try {
        // Converted only to see whether the value has the right form: the result is dropped, and
        // the resolver answers null for every path.
        eng::JsonToValue(f, e, assets, [](const std::string&) { return nullptr; });
      } catch (const std::exception& ex) {
        throw std::runtime_error("\"" + f.name + "\": " + ex.what());
      }
  }
}

bool CompareField(const eng::FieldInfo& f, const eng::Value& actual, Op op, const nlohmann::json& e,
                  const eng::AssetCatalogue& assets, const eng::PathResolver& resolve) {
  using K = eng::FieldKind;
  CheckComparable(f, op, e, assets);
  bool equal = false;
  switch (f.kind) {
    case K::Bool:
      equal = actual.Is<bool>() && actual.As<bool>() == e.get<bool>();
      break;
    case K::Int:
    case K::Float: {
      // A value that holds no number becomes NaN, which is neither equal, less nor greater, so it
      // fails every operator but !=.
      double a = actual.Is<int>()     ? actual.As<int>()
                 : actual.Is<float>() ? actual.As<float>()
                                      : NAN;
      return CompareNumbers(a, op, e.get<double>(), f.kind == K::Float ? kFloatTolerance : 0);
    }
    case K::String:
      equal = actual.Is<std::string>() && actual.As<std::string>() == e.get<std::string>();
      break;
    case K::Object:
    case K::Component:
      // A null in the script becomes the same word ObjectPathOf gives for no object, so one text
      // comparison covers both cases.
      equal = ObjectPathOf(actual) == (e.is_null() ? "null" : e.get<std::string>());
      break;
    case K::Picture:
      equal = actual.Is<eng::Picture>() &&
              (e.is_null() ? !actual.As<eng::Picture>()
                           : actual.As<eng::Picture>().name() == e.get<std::string>());
      break;
    case K::Sound:
      equal = actual.Is<eng::Sound>() &&
              (e.is_null() ? !actual.As<eng::Sound>()
                           : actual.As<eng::Sound>().name() == e.get<std::string>());
      break;
    default: {
      eng::Value want;
      try {
        want = eng::JsonToValue(f, e, assets, resolve);
      } catch (const std::exception& ex) {
        throw std::runtime_error("\"" + f.name + "\": " + ex.what());
      }
      equal = Components(actual, want, kFloatTolerance);
    }
  }
  // Order operators do not get this far: numbers have returned above, and CheckComparable has
  // thrown for the other kinds.
  return op == Op::Eq ? equal : !equal;
}

// Six significant digits hide a float's rounding: 0.1f shows as 0.1, and 1234567 as 1.23457e+06.
std::string ShowNumber(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", x);
  return buf;
}

std::string Show(const eng::Value& v) {
  if (v.Is<float>()) return ShowNumber(v.As<float>());
  if (v.Is<eng::GameObject*>() || v.Is<eng::Component*>()) return ObjectPathOf(v);
  return eng::ToString(v);
}

}  // namespace scenario
