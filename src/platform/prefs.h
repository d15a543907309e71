// The saved key-value store the game keeps its settings and progress in.
//
// Keys are case-sensitive texts; values are 32-bit integers or texts. A key
// that was never written reads 0 (or an empty text). Reads come from memory;
// every write is durable on disk before the call returns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  virtual int32_t GetInt(std::string_view key) const = 0;
  virtual std::string GetString(std::string_view key) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  // Removes every key (scenario "prefs clear"; the game itself never erases).
  virtual void Clear() = 0;

  // Runs `writes` so that every SetInt/SetString inside it lands together or
  // not at all: a crash halfway leaves the store as it was before the batch.
  // Reads inside the batch see the batch's own writes.
  virtual void Batch(const std::function<void()>& writes) = 0;

  // What the player is told while progress is not reaching the disk
  // ("Progress could not be saved: the disk is full"); empty while every
  // write lands. The game keeps playing on what memory holds either way.
  virtual std::string SaveNotice() const { return {}; }
  // How many saves have failed so far: each new failure shows the notice anew.
  virtual long FailedSaves() const { return 0; }
};

// The store the running game uses. Set up by the application before the
// first scene; tests may install their own.
PrefStore& Prefs();
void SetPrefs(PrefStore* store);

}  // namespace eng
