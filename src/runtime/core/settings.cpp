/*
 * Holds one JSON object of settings for the whole process and reads values from it by dotted path.
 * A load swaps in the new object only after it has parsed and passed the check.
 */
#include "runtime/core/settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace eng {

namespace {
nlohmann::json& Root() {
  static nlohmann::json root = nlohmann::json::object();
  return root;
}
}  // namespace

void LoadSettingsText(std::string_view text, const std::string& source) {
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(source + ": not valid JSON: " + e.what());
  }
  if (!parsed.is_object()) throw std::runtime_error(source + ": the top level must be an object");
  Root() = std::move(parsed);
}

void LoadSettingsFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  LoadSettingsText(ss.str(), path);
}

std::string SettingValue(std::string_view path, std::string_view fallback) {
  const nlohmann::json* node = &Root();
  while (!path.empty()) {
    size_t dot = path.find('.');
    std::string key(path.substr(0, dot));
    // Checked first, since indexing a const JSON object by a missing key is undefined.
    if (!node->is_object() || !node->contains(key)) return std::string(fallback);
    node = &(*node)[key];
    if (dot == std::string_view::npos) break;
    path.remove_prefix(dot + 1);
  }
  // Strings are returned bare, as dump would put quotes round them. With {"a": {"b": 5}}, the path
  // a.b gives the text 5, while a is an object and gives the fallback.
  if (node->is_string()) return node->get<std::string>();
  if (node->is_null() || node->is_object() || node->is_array()) return std::string(fallback);
  return node->dump();
}

}  // namespace eng
