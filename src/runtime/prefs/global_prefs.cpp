#include "platform/prefs.h"
#include "runtime/prefs/memory_prefs.h"

namespace eng {
namespace {

PrefStore* installed_store = nullptr;

// Code that runs before the application has opened the saved file (and tests
// that never open one) still gets a working store, just not a lasting one.
PrefStore& FallbackStore() {
  static MemoryPrefStore store;
  return store;
}

}  // namespace

PrefStore& Prefs() {
  return installed_store ? *installed_store : FallbackStore();
}

void SetPrefs(PrefStore* store) {
  installed_store = store;
}

}  // namespace eng
