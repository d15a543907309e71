// The build's configuration file: addresses, share texts and ad ids are
// settings here rather than literals in code.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Replaces the settings with those of a JSON file; throws naming the file
// and the fault, leaving the old settings in place.
void LoadSettingsFile(const std::string& path);
void LoadSettingsText(std::string_view json, const std::string& sourceName);
// A value by dotted path; numbers and booleans come back as their text.
std::string SettingValue(std::string_view path, std::string_view fallback);

}  // namespace eng
