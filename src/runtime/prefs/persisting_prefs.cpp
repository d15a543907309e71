/*
 * Passes each write to the inner store and then runs the callback, holding it back while a batch
 * is open so that nested writes are told as one.
 */
#include "runtime/prefs/persisting_prefs.h"

namespace eng {

PersistingPrefStore::PersistingPrefStore(std::unique_ptr<PrefStore> inner,
                                         std::function<void()> committed)
    : inner_(std::move(inner)), committed_(std::move(committed)) {}

void PersistingPrefStore::Committed() {
  if (batchDepth_ > 0) {
    wroteInBatch_ = true;  // told once the outermost batch commits
    return;
  }
  if (committed_) committed_();
}

void PersistingPrefStore::SetInt(std::string_view key, int32_t value) {
  inner_->SetInt(key, value);
  Committed();
}

void PersistingPrefStore::SetString(std::string_view key, std::string_view value) {
  inner_->SetString(key, value);
  Committed();
}

void PersistingPrefStore::Clear() {
  inner_->Clear();
  Committed();
}

void PersistingPrefStore::Batch(const std::function<void()>& writes) {
  // The destructor lowers the count even when the inner batch throws; otherwise later single
  // writes would still count as batched.
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  };
  const bool outermost = batchDepth_ == 0;
  if (outermost) wroteInBatch_ = false;
  {
    Depth depth(batchDepth_);
    inner_->Batch(writes);  // a throw leaves nothing to tell
  }
  // Three SetInt calls in a batch give one callback here; a batch that wrote nothing gives none.
  if (outermost && wroteInBatch_) {
    wroteInBatch_ = false;
    if (committed_) committed_();
  }
}

}  // namespace eng
