// A store that keeps its writes to itself: reads see what was written here
// first and the saved store below otherwise, and nothing written here ever
// reaches the saved store. The attract mode's mission plays on one, so a
// demonstration neither wins levels nor changes a setting of the player's.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/prefs.h"

namespace game {

class SandboxStore : public eng::PrefStore {
 public:
  explicit SandboxStore(const eng::PrefStore& below) : below_(below) {}

  int32_t GetInt(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  // Forgets what was written here; the saved store is never erased.
  void Clear() override { written_.clear(); }
  void Batch(const std::function<void()>& writes) override { writes(); }

  size_t Written() const { return written_.size(); }

 private:
  const eng::PrefStore& below_;
  std::map<std::string, std::variant<int32_t, std::string>, std::less<>> written_;
};

}  // namespace game
