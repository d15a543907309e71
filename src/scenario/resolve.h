// Finds the object a target names in the running world.
#pragma once

#include <stdexcept>
#include <string>

#include "runtime/core/world.h"
#include "scenario/script.h"

namespace scenario {

// The script names something the game does not have: the run stops with
// exit code 2.
struct ScriptFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Resolved {
  eng::GameObject* object = nullptr;
  eng::Component* component = nullptr;  // the matching @Type component, when there is one
};

// Throws ScriptFault when nothing matches, or (without #N) more than one
// object does; the message lists the matches.
Resolved Resolve(eng::World& world, const TargetSpec& target);

// The component that declares `field` (or `method`): the target's own
// @Type component first, else the first one on the object. Throws ScriptFault.
struct FieldOn {
  eng::Component* component;
  const eng::FieldInfo* field;
};
FieldOn FindField(const Resolved& r, const std::string& field, const std::string& targetText);
struct MethodOn {
  eng::Component* component;
  const eng::MethodInfo* method;
};
MethodOn FindMethod(const Resolved& r, const std::string& method, const std::string& targetText);

// Resolves object paths written in a script value: "/Root/Child" in the
// world, "./Child", "../Sibling" and "." from `from`.
eng::GameObject* ResolvePath(eng::World& world, eng::GameObject* from, const std::string& path);

}  // namespace scenario
