// The in-memory picture of the saved store that every read is served from.
#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace eng {

// A key holds either an integer or a text, never both; reading it as the
// other kind gives the never-written default.
using PrefValue = std::variant<int32_t, std::string>;

// Lets lookups by std::string_view find std::string keys without building a
// temporary string: reads happen every frame.
struct PrefKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view key) const noexcept {
    return std::hash<std::string_view>{}(key);
  }
};

using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

// A text that is a whole number in decimal ("25000", "-3") and fits 32 bits.
inline std::optional<int32_t> WholeNumber(std::string_view text) {
  int32_t number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return number;
}

// A text that spells a whole number reads as that number: a store written by
// hand or by an older build may hold "25000" for the cash.
inline int32_t ReadInt(const PrefMap& map, std::string_view key) {
  auto it = map.find(key);
  if (it == map.end()) return 0;
  if (const int32_t* value = std::get_if<int32_t>(&it->second)) return *value;
  return WholeNumber(std::get<std::string>(it->second)).value_or(0);
}

inline std::string ReadString(const PrefMap& map, std::string_view key) {
  auto it = map.find(key);
  if (it == map.end()) return {};
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string();
}

// Assigns without allocating a new key string when the key already exists.
template <typename V>
void WriteValue(PrefMap& map, std::string_view key, V&& value) {
  auto it = map.find(key);
  if (it != map.end()) {
    it->second = std::forward<V>(value);
  } else {
    map.emplace(std::string(key), PrefValue(std::forward<V>(value)));
  }
}

}  // namespace eng
