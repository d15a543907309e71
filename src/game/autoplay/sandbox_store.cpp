#include "game/autoplay/sandbox_store.h"

#include <charconv>

namespace game {

// A key written as one kind and read as the other reads as the saved store
// reads it: a text that spells a whole number is that number, and a number
// read as a text is the never-written empty text.
int32_t SandboxStore::GetInt(std::string_view key) const {
  auto it = written_.find(key);
  if (it == written_.end()) return below_.GetInt(key);
  if (const auto* n = std::get_if<int32_t>(&it->second)) return *n;
  const std::string& text = std::get<std::string>(it->second);
  int32_t n = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  return text.empty() || error != std::errc() || end != text.data() + text.size() ? 0 : n;
}

std::string SandboxStore::GetString(std::string_view key) const {
  auto it = written_.find(key);
  if (it == written_.end()) return below_.GetString(key);
  const auto* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string();
}

void SandboxStore::SetInt(std::string_view key, int32_t value) {
  written_.insert_or_assign(std::string(key), value);
}

void SandboxStore::SetString(std::string_view key, std::string_view value) {
  written_.insert_or_assign(std::string(key), std::string(value));
}

}  // namespace game
