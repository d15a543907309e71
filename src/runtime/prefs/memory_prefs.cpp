/*
 * Rolls back a failed batch from a full copy of the map, whose presence also marks a batch as
 * open.
 */
#include "runtime/prefs/memory_prefs.h"

namespace eng {

void MemoryPrefStore::Batch(const std::function<void()>& writes) {
  if (before_batch_) {
    writes();
    return;
  }
  before_batch_ = values_;
  try {
    writes();
  } catch (...) {
    values_ = std::move(*before_batch_);
    before_batch_.reset();
    throw;
  }
  before_batch_.reset();
}

}  // namespace eng
