// Template expansion for scene files: "use", "args", "repeat" and ${...}
// substitution with small arithmetic, done on the JSON before any object
// exists.
//
// An argument is a number, a text or a list of numbers. Numbers take part in
// arithmetic; a string that is exactly "${name}" becomes the argument itself,
// so one "size" argument can feed both a mesh and its collider. The "args" of
// a template's own body are its defaults: what the user gives wins.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace eng::scene {

using Vars = std::map<std::string, nlohmann::json>;

// Limits that keep a damaged or hostile scene file from hanging or
// overflowing the loader; the shipped scenes stay far below them.
inline constexpr int kMaxTemplateDepth = 16;       // templates using templates
inline constexpr int kMaxChildDepth = 64;          // levels of children
inline constexpr int64_t kMaxRepeatCount = 10000;  // copies one "repeat" makes

// Evaluates "n*60+10" with the given variables; throws on a bad expression.
double Evaluate(const std::string& expr, const Vars& vars);
// Replaces ${...} in every string of `value`. A string that is exactly one
// ${...} becomes a number.
nlohmann::json Substitute(const nlohmann::json& value, const Vars& vars);
nlohmann::json SubstituteShallow(const nlohmann::json& object, const Vars& vars);
// Expands one object description into one or more plain objects (no "use",
// no "repeat"), children included. `where` names the place for messages.
std::vector<nlohmann::json> ExpandObject(const nlohmann::json& object,
                                         const nlohmann::json& templates, const Vars& vars,
                                         const std::string& where, int depth = 0,
                                         int templateDepth = 0, bool argsAreDefaults = false);

}  // namespace eng::scene
