// Level numbers come from object names and label texts; only a whole
// decimal number counts.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace game {

inline std::optional<int> ParseDecimal(std::string_view text) {
  int value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

}  // namespace game
