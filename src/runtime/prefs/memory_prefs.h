// A store that lives only as long as the process: the stand-in when no saved
// file is in use (tests, tools), with the same batch rules as the file store.
#pragma once

#include <optional>

#include "platform/prefs.h"
#include "runtime/prefs/pref_map.h"

namespace eng {

class MemoryPrefStore : public PrefStore {
 public:
  int32_t GetInt(std::string_view key) const override { return ReadInt(values_, key); }
  std::string GetString(std::string_view key) const override { return ReadString(values_, key); }
  void SetInt(std::string_view key, int32_t value) override { WriteValue(values_, key, value); }
  void SetString(std::string_view key, std::string_view value) override {
    WriteValue(values_, key, std::string(value));
  }
  void Clear() override { values_.clear(); }

  // Nested batches join the outermost one; only it can roll back.
  void Batch(const std::function<void()>& writes) override;

 private:
  PrefMap values_;
  std::optional<PrefMap> before_batch_;
};

}  // namespace eng
