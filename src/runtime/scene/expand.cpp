/*
 * Expands scene-file JSON into plain objects and evaluates the ${...} expressions in its strings.
 * ExpandObject unrolls "repeat" by calling itself for each copy, binds "args" into a copy of the
 * variables, and then either expands the named template and lays the object's own keys over it, or
 * substitutes in the object and expands its children. Substitute handles a string and passes lists
 * and objects to SubstituteIn, which comes back to it for the strings inside. Variables travel
 * down by copy, so a binding does not leak to siblings or back to the caller.
 */
#include "runtime/scene/expand.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace eng::scene {

namespace {
// A recursive-descent parser: Sum calls Product, Product calls Primary, and Primary calls Sum
// again inside parentheses, which puts * / % before + and -. `i` is the next unread character,
// shared by the methods. The struct keeps references, so the expression and the variables must
// outlive it.
struct Parser {
  const std::string& s;
  const Vars& vars;
  size_t i = 0;

  void Skip() {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  }
  [[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("in expression \"" + s + "\": " + what);
  }
  double Primary() {
    Skip();
    if (i >= s.size()) Fail("unexpected end");
    char c = s[i];
    if (c == '(') {
      ++i;
      double v = Sum();
      Skip();
      if (i >= s.size() || s[i] != ')') Fail("missing )");
      ++i;
      return v;
    }
    if (c == '-') {
      ++i;
      // The minus takes just the next primary, so -2*3 is (-2)*3, and --2 is 2.
      return -Primary();
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      const char* start = s.c_str() + i;
      char* end = nullptr;
      errno = 0;
      double v = std::strtod(start, &end);
      if (end == start) Fail("\"" + s.substr(i) + "\" is not a number");
      if (errno == ERANGE || !std::isfinite(v)) Fail("a number out of range");
      i += size_t(end - start);
      return v;
    }
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t start = i;
      while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
      std::string name = s.substr(start, i - start);
      auto it = vars.find(name);
      if (it == vars.end()) Fail("unknown variable \"" + name + "\"");
      if (!it->second.is_number()) Fail("\"" + name + "\" is not a number");
      return it->second.get<double>();
    }
    Fail(std::string("unexpected '") + c + "'");
  }
  double Product() {
    double v = Primary();
    for (;;) {
      Skip();
      if (i >= s.size()) return v;
      char op = s[i];
      if (op != '*' && op != '/' && op != '%') return v;
      ++i;
      // Operators of equal rank run left to right: 7%3*2 is (7%3)*2 = 2. Multiplication is tested
      // first, so a zero on the right is refused for / and % alone.
      double r = Primary();
      if (op == '*')
        v *= r;
      else if (r == 0)
        Fail("division by zero");
      else if (op == '/')
        v /= r;
      else
        v = std::fmod(v, r);
    }
  }
  double Sum() {
    double v = Product();
    for (;;) {
      Skip();
      if (i >= s.size()) return v;
      char op = s[i];
      if (op != '+' && op != '-') return v;
      ++i;
      double r = Product();
      v = op == '+' ? v + r : v - r;
    }
  }
};

nlohmann::json Number(double v) {
  // Whole results become JSON integers, because integer fields reject decimals: with n = 3,
  // "${n*2}" gives 6 and not 6.0, while "${n/2}" stays 1.5.
  if (std::floor(v) == v && std::abs(v) < 2e9) return nlohmann::json(static_cast<int64_t>(v));
  return nlohmann::json(v);
}

std::string Format(double v) {
  if (std::floor(v) == v && std::abs(v) < 2e9) return std::to_string(static_cast<int64_t>(v));
  std::string t = std::to_string(v);
  while (!t.empty() && t.back() == '0') t.pop_back();
  return t;
}
}  // namespace

namespace {
// Substitutes inside `value`; an error names the field at `path`.
nlohmann::json SubstituteIn(const nlohmann::json& value, const Vars& vars, const std::string& path);
}  // namespace

// Every key but "children": those are expanded one by one, and may bind
// variables of their own with "repeat".
nlohmann::json SubstituteShallow(const nlohmann::json& object, const Vars& vars) {
  nlohmann::json out = nlohmann::json::object();
  for (auto& [k, v] : object.items()) out[k] = k == "children" ? v : SubstituteIn(v, vars, k);
  return out;
}

double Evaluate(const std::string& expr, const Vars& vars) {
  Parser p{expr, vars};
  double v = p.Sum();
  p.Skip();
  // Sum stops quietly at the first character it cannot use, so "2 3" or "(1))" shows up here as
  // unread text.
  if (p.i != expr.size()) p.Fail("unexpected text after the expression");
  // Finite inputs can still overflow on the way, as 1e308*10 does.
  if (!std::isfinite(v)) p.Fail("the result is out of range");
  return v;
}

namespace {
nlohmann::json SubstituteIn(const nlohmann::json& value, const Vars& vars,
                            const std::string& path) {
  if (value.is_string()) {
    try {
      return Substitute(value, vars);
    } catch (const std::exception& e) {
      throw std::runtime_error("field \"" + path + "\": " + e.what());
    }
  }
  if (value.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (size_t n = 0; n < value.size(); ++n)
      out.push_back(SubstituteIn(value[n], vars, path + "[" + std::to_string(n) + "]"));
    return out;
  }
  if (value.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [k, v] : value.items()) out[k] = SubstituteIn(v, vars, path + "." + k);
    return out;
  }
  return value;
}
}  // namespace

nlohmann::json Substitute(const nlohmann::json& value, const Vars& vars) {
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (s.find("${") == std::string::npos) return value;
    size_t open = s.find("${");
    size_t close = s.find('}', open);
    // The whole string is one ${...} when the first closing brace is its last character.
    // "${a}${b}" fails this test, with `close` at 3 and the last index at 7, and is joined as text
    // below.
    if (open == 0 && close == s.size() - 1) {
      auto whole = vars.find(s.substr(2, close - 2));
      // A text or list argument is returned with its type intact. A number goes on to Evaluate, as
      // does anything that is not a bare variable name.
      if (whole != vars.end() && !whole->second.is_number()) return whole->second;
      return Number(Evaluate(s.substr(2, close - 2), vars));
    }
    std::string out;
    size_t pos = 0;
    while ((open = s.find("${", pos)) != std::string::npos) {
      close = s.find('}', open);
      if (close == std::string::npos) throw std::runtime_error("unclosed ${ in \"" + s + "\"");
      out += s.substr(pos, open - pos);
      auto text = vars.find(s.substr(open + 2, close - open - 2));
      if (text != vars.end() && text->second.is_string())
        out += text->second.get<std::string>();
      else
        out += Format(Evaluate(s.substr(open + 2, close - open - 2), vars));
      pos = close + 1;
    }
    return out + s.substr(pos);
  }
  return SubstituteIn(value, vars, "");
}

namespace {
// A repeat bound: a whole number, from a literal or an expression.
int64_t RepeatBound(const nlohmann::json& raw, const Vars& vars, const char* which) {
  nlohmann::json v;
  try {
    v = Substitute(raw, vars);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("\"repeat\" field \"") + which + "\": " + e.what());
  }
  // Beyond 2^53 a double no longer holds every whole number: counting up one
  // by one would stand still.
  const double limit = 9007199254740992.0;
  // floor leaves a whole number unchanged, so 2.5 is refused while 2.0 passes. The limit also
  // keeps `to - from + 1` in ExpandObject well inside int64_t.
  if (!v.is_number() || std::floor(v.get<double>()) != v.get<double>() ||
      std::abs(v.get<double>()) > limit) {
    throw std::runtime_error(std::string("\"repeat\" field \"") + which +
                             "\" must be a whole number from -" + std::to_string(int64_t(limit)) +
                             " to " + std::to_string(int64_t(limit)) + ", got " + v.dump());
  }
  return int64_t(v.get<double>());
}
}  // namespace

std::vector<nlohmann::json> ExpandObject(const nlohmann::json& object,
                                         const nlohmann::json& templates, const Vars& vars,
                                         const std::string& where, int depth, int templateDepth,
                                         bool argsAreDefaults) {
  // The two counters are separate: templateDepth grows through "use" and depth through "children".
  // Both are passed along, so a template that reaches itself through its own children is stopped
  // as well.
  if (templateDepth > kMaxTemplateDepth)
    throw std::runtime_error(where + ": templates nest deeper than " +
                             std::to_string(kMaxTemplateDepth) + " (a template uses itself?)");
  if (depth > kMaxChildDepth)
    throw std::runtime_error(where + ": objects nest deeper than " +
                             std::to_string(kMaxChildDepth) + " levels of children");
  if (!object.is_object()) throw std::runtime_error(where + ": an object must be a JSON object");

  if (object.contains("repeat")) {
    const auto& r = object["repeat"];
    if (!r.is_object() || !r.contains("var") || !r["var"].is_string() || !r.contains("from") ||
        !r.contains("to"))
      throw std::runtime_error(where +
                               ": \"repeat\" needs {\"var\": name, \"from\": n, \"to\": m}");
    std::string var = r["var"].get<std::string>();
    int64_t from, to;
    try {
      from = RepeatBound(r["from"], vars, "from");
      to = RepeatBound(r["to"], vars, "to");
    } catch (const std::exception& e) {
      throw std::runtime_error(where + ": " + e.what());
    }
    // Checked before the first copy is made. From 3 to 5 is 5 - 3 + 1 = 3 copies; a `to` below
    // `from` gives zero or less, passes, and yields an empty result.
    if (to - from + 1 > kMaxRepeatCount)
      throw std::runtime_error(where + ": \"repeat\" makes " + std::to_string(to - from + 1) +
                               " copies; at most " + std::to_string(kMaxRepeatCount) +
                               " are allowed");
    nlohmann::json body = object;
    // Without this, each copy would find "repeat" again and unroll without end.
    body.erase("repeat");
    std::vector<nlohmann::json> out;
    for (int64_t v = from; v <= to; ++v) {
      Vars inner = vars;
      // The loop variable replaces an outer variable of the same name, for this copy alone.
      inner[var] = double(v);
      auto expanded =
          ExpandObject(body, templates, inner, where + "[" + var + "=" + std::to_string(v) + "]",
                       depth, templateDepth, argsAreDefaults);
      out.insert(out.end(), expanded.begin(), expanded.end());
    }
    return out;
  }

  Vars local = vars;
  if (object.contains("args")) {
    const auto& args = object["args"];
    if (!args.is_object()) throw std::runtime_error(where + ": \"args\" must be an object");
    for (auto& [k, v] : args.items()) {
      // For a template body, `vars` already holds what the user passed, so a name bound there
      // skips its default. Enclosing variables count as bound too.
      if (argsAreDefaults && vars.count(k)) continue;
      nlohmann::json sv;
      try {
        // Read from `vars`, not `local`: one argument cannot refer to another in the same "args".
        sv = Substitute(v, vars);
      } catch (const std::exception& e) {
        throw std::runtime_error(where + ": args." + k + ": " + e.what());
      }
      // std::all_of is true for an empty list, so [] is accepted as a list of numbers.
      bool numbers = sv.is_array() &&
                     std::all_of(sv.begin(), sv.end(), [](const auto& e) { return e.is_number(); });
      if (!sv.is_number() && !sv.is_string() && !numbers)
        throw std::runtime_error(where + ": args." + k +
                                 " must be a number, a text or a list of numbers");
      local[k] = sv;
    }
  }

  nlohmann::json result;
  if (object.contains("use")) {
    if (!object["use"].is_string())
      throw std::runtime_error(where + ": \"use\" must name a template");
    std::string name = object["use"].get<std::string>();
    if (!templates.is_object() || !templates.contains(name))
      throw std::runtime_error(where + ": no template named \"" + name + "\"");
    auto base = ExpandObject(templates[name], templates, local, where + " (template " + name + ")",
                             depth, templateDepth + 1, true);
    // A template whose body has a "repeat" can yield no object or many, and then there is no
    // single base to lay the user's keys over.
    if (base.size() != 1)
      throw std::runtime_error(where + ": template \"" + name + "\" must be one object");
    result = std::move(base.front());
    nlohmann::json own;
    try {
      // `local` lacks the template's defaults, which were bound in the inner call. The object's
      // own keys can use its arguments and the outer variables, but not those defaults.
      own = SubstituteShallow(object, local);
    } catch (const std::exception& e) {
      throw std::runtime_error(where + ": " + e.what());
    }
    for (auto& [k, v] : own.items()) {
      if (k == "use" || k == "args") continue;
      // These two lists grow: the template's entries come first and the object's own follow.
      if (k == "components" || k == "children") {
        if (!v.is_array()) throw std::runtime_error(where + ": \"" + k + "\" must be a list");
        if (!result.contains(k)) result[k] = nlohmann::json::array();
        if (k == "children") {
          for (const auto& child : object["children"]) {
            auto kids =
                ExpandObject(child, templates, local, where + "/child", depth + 1, templateDepth);
            for (auto& kid : kids) result[k].push_back(std::move(kid));
          }
        } else {
          for (const auto& c : v) result[k].push_back(c);
        }
      } else if (k == "set") {
        if (!result.contains("set")) result["set"] = nlohmann::json::object();
        // Overrides merge by key, so one given here beats the template's for the same key and
        // leaves the others alone.
        for (auto& [sk, sv] : v.items()) result["set"][sk] = sv;
      } else {
        result[k] = v;
      }
    }
    return {result};
  }

  try {
    result = SubstituteShallow(object, local);
  } catch (const std::exception& e) {
    throw std::runtime_error(where + ": " + e.what());
  }
  result.erase("args");
  if (result.contains("children")) {
    if (!result["children"].is_array())
      throw std::runtime_error(where + ": \"children\" must be a list");
    nlohmann::json kids = nlohmann::json::array();
    const auto& raw = object["children"];
    for (size_t i = 0; i < raw.size(); ++i) {
      // Errors name a child by its "name" as written, before substitution, and by its index if it
      // has none: /Room/#2.
      std::string childWhere =
          where + "/" +
          (raw[i].is_object() && raw[i].contains("name") && raw[i]["name"].is_string()
               ? raw[i]["name"].get<std::string>()
               : "#" + std::to_string(i));
      for (auto& kid : ExpandObject(raw[i], templates, local, childWhere, depth + 1, templateDepth))
        kids.push_back(std::move(kid));
    }
    result["children"] = std::move(kids);
  }
  return {result};
}

}  // namespace eng::scene
