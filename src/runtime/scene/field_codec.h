// Turns scene-file JSON (and scenario text) into field values, checking each
// against the field's declared kind.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/reflect.h"

namespace eng {

class AssetCatalogue;

// Resolves an object path as written in a scene ("/A/B", "./C", "../D", ".").
using PathResolver = std::function<GameObject*(const std::string& path)>;

bool IsReferenceKind(const FieldInfo& f);
// Throws std::runtime_error with what is wrong (the caller adds the place).
Value JsonToValue(const FieldInfo& f, const nlohmann::json& j, const AssetCatalogue& assets,
                  const PathResolver& resolve);
// Scenario form: a JSON literal, or else the bare text as a string.
nlohmann::json ParseLooseJson(const std::string& text);

}  // namespace eng
