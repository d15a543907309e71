// A number as a mission command's line writes it.
#pragma once

#include <cstdlib>
#include <string>

namespace game {

// False when the word is not a whole number or a decimal one.
inline bool ScenarioNumber(const std::string& text, float* out) {
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  if (text.empty() || *end != '\0') return false;
  if (out) *out = v;
  return true;
}

}  // namespace game
