// A store that tells someone after each write it has committed, for a
// device where committed is not yet kept: the browser build's store sits in
// a folder that lives in memory until the page copies it into the browser's
// database.
#pragma once

#include <functional>
#include <memory>

#include "platform/prefs.h"

namespace eng {

class PersistingPrefStore : public PrefStore {
 public:
  // `committed` runs after every write that landed: once per SetInt,
  // SetString or Clear outside a batch, once per outermost batch that
  // committed, and never for a write or batch that threw.
  PersistingPrefStore(std::unique_ptr<PrefStore> inner, std::function<void()> committed);

  int32_t GetInt(std::string_view key) const override { return inner_->GetInt(key); }
  std::string GetString(std::string_view key) const override { return inner_->GetString(key); }
  void SetInt(std::string_view key, int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void Clear() override;
  void Batch(const std::function<void()>& writes) override;

 private:
  void Committed();

  std::unique_ptr<PrefStore> inner_;
  std::function<void()> committed_;
  int batchDepth_ = 0;
  bool wroteInBatch_ = false;
};

}  // namespace eng
