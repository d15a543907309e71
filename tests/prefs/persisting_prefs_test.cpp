// The browser build keeps its saves folder after each write the store
// committed: once per write or outermost batch, never for one that failed.
#include "runtime/prefs/persisting_prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "runtime/prefs/memory_prefs.h"

namespace {

struct Counted {
  int persisted = 0;
  eng::PersistingPrefStore store{std::make_unique<eng::MemoryPrefStore>(), [this] { ++persisted; }};
};

TEST(PersistingPrefs, KeepsOnceForEachCommittedWrite) {
  struct Case {
    const char* what;
    std::function<void(eng::PrefStore&)> writes;
    int persisted;
  };
  const Case cases[] = {
      {"one int", [](eng::PrefStore& s) { s.SetInt("Gun", 2); }, 1},
      {"int, text, clear",
       [](eng::PrefStore& s) { s.SetInt("a", 1), s.SetString("b", "x"), s.Clear(); }, 3},
      {"a batch of three",
       [](eng::PrefStore& s) {
         s.Batch([&] { s.SetInt("a", 1), s.SetInt("b", 2), s.SetString("c", "z"); });
       },
       1},
      {"a batch in a batch",
       [](eng::PrefStore& s) {
         s.Batch([&] {
           s.SetInt("a", 1);
           s.Batch([&] { s.SetInt("b", 2); });
           s.SetInt("c", 3);
         });
       },
       1},
      {"a batch that writes nothing", [](eng::PrefStore& s) { s.Batch([] {}); }, 0},
  };
  for (const Case& c : cases) {
    Counted t;
    c.writes(t.store);
    EXPECT_EQ(t.persisted, c.persisted) << c.what;
  }
}

TEST(PersistingPrefs, AFailedBatchIsNotKeptAndTheNextOneIs) {
  Counted t;
  t.store.SetInt("Cash", 500);
  EXPECT_THROW(t.store.Batch([&] {
    t.store.SetInt("Cash", 0);
    t.store.SetInt("Gun3", 1);
    throw std::runtime_error("disk full");
  }),
               std::runtime_error);
  EXPECT_EQ(t.persisted, 1);
  EXPECT_EQ(t.store.GetInt("Cash"), 500);  // rolled back by the store inside
  EXPECT_EQ(t.store.GetInt("Gun3"), 0);
  // The failed batch left no count behind that a later batch would inherit.
  t.store.Batch([] {});
  EXPECT_EQ(t.persisted, 1);
  t.store.Batch([&] { t.store.SetInt("Gun3", 1); });
  EXPECT_EQ(t.persisted, 2);
}

}  // namespace
