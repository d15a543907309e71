// How a script's expected value meets a field's actual value: numbers with
// every operator (floats within 1e-4), everything else with == and != only.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/reflect.h"
#include "runtime/scene/field_codec.h"
#include "scenario/script.h"

namespace scenario {

constexpr double kFloatTolerance = 1e-4;

bool CompareNumbers(double actual, Op op, double expected, double tolerance);

// What the script wrote, in the field's terms: a text field takes the
// bare words when they are not a JSON text.
nlohmann::json ExpectedFor(const eng::FieldInfo& field, const std::string& written);

// Throws std::runtime_error saying why `expected` cannot be compared with
// the field by `op`.
void CheckComparable(const eng::FieldInfo& field, Op op, const nlohmann::json& expected,
                     const eng::AssetCatalogue& assets);

// Throws like CheckComparable; object paths in `expected` are resolved by
// `resolve` only for lists and button actions.
bool CompareField(const eng::FieldInfo& field, const eng::Value& actual, Op op,
                  const nlohmann::json& expected, const eng::AssetCatalogue& assets,
                  const eng::PathResolver& resolve);

// A value as messages show it: texts in quotes, objects by path.
std::string Show(const eng::Value& value);
std::string ShowNumber(double x);

}  // namespace scenario
