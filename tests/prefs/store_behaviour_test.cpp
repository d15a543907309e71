// Rules every store follows, checked on the in-memory and the file store alike.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "runtime/prefs/memory_prefs.h"
#include "runtime/prefs/sqlite_prefs.h"
#include "temp_folder.h"

namespace {

// Both makers offer the same Make(), which is all the templated fixture needs in order to run each
// test on either store.
struct MemoryMaker {
  std::unique_ptr<eng::PrefStore> Make() { return std::make_unique<eng::MemoryPrefStore>(); }
};

// Owns the folder that its store's file lies in. A new store in an empty folder has nothing to
// report, so a log line fails the test.
struct SqliteMaker {
  TempFolder folder;
  std::unique_ptr<eng::PrefStore> Make() {
    return eng::OpenPrefStore(folder.File("prefs.db"), [](const std::string& line) {
      ADD_FAILURE() << "unexpected log line: " << line;
    });
  }
};

template <typename Maker>
class StoreBehaviour : public testing::Test {
 protected:
  // Declared before the store so that it is built first and destroyed last: the file store closes
  // before its folder is removed.
  Maker maker;
  std::unique_ptr<eng::PrefStore> store = maker.Make();
};

using Makers = testing::Types<MemoryMaker, SqliteMaker>;
TYPED_TEST_SUITE(StoreBehaviour, Makers);

TYPED_TEST(StoreBehaviour, NeverWrittenKeysReadZeroAndEmpty) {
  // The fixture is a template, so its members are found only through `this->`.
  EXPECT_EQ(this->store->GetInt("music"), 0);
  EXPECT_EQ(this->store->GetString("1"), "");
  EXPECT_EQ(this->store->GetInt(""), 0);
}

TYPED_TEST(StoreBehaviour, KeysAreCaseSensitive) {
  this->store->SetInt("Gun", 3);
  this->store->SetInt("campaign2Completed", 20);
  EXPECT_EQ(this->store->GetInt("gun"), 0);
  EXPECT_EQ(this->store->GetInt("GUN"), 0);
  EXPECT_EQ(this->store->GetInt("Campaign2Completed"), 0);
  this->store->SetInt("gun", 5);
  EXPECT_EQ(this->store->GetInt("Gun"), 3);
  EXPECT_EQ(this->store->GetInt("gun"), 5);
}

// A key holds one value of one kind. An int is not turned into text, so 7 reads as "" and not "7";
// "1 0" is no whole number, so it reads as 0.
TYPED_TEST(StoreBehaviour, OverwriteChangesKindAndReadingTheOtherKindGivesDefault) {
  this->store->SetInt("1", 7);
  EXPECT_EQ(this->store->GetString("1"), "");
  this->store->SetString("1", "1 0");
  EXPECT_EQ(this->store->GetString("1"), "1 0");
  EXPECT_EQ(this->store->GetInt("1"), 0);
}

TYPED_TEST(StoreBehaviour, TextThatSpellsAWholeNumberReadsAsThatNumber) {
  // Accepted are digits with an optional minus, within int32_t. 2147483648 is one too many and
  // gives 0 instead of wrapping. The C functions atoi and strtol would take " 5", "+5" and "5x",
  // so they cannot stand in for the store's own check.
  const std::pair<const char*, int32_t> cases[] = {
      {"25000", 25000},  {"-3", -3}, {"0", 0},  {"2147483647", 2147483647},
      {"2147483648", 0}, {" 5", 0},  {"5 ", 0}, {"5x", 0},
      {"+5", 0},         {"1.5", 0}, {"", 0},   {"1 0", 0}};
  for (const auto& [text, number] : cases) {
    this->store->SetString("Earnings", text);
    EXPECT_EQ(this->store->GetInt("Earnings"), number) << '"' << text << '"';
  }
}

TYPED_TEST(StoreBehaviour, ClearRemovesEverything) {
  this->store->SetInt("music", 1);
  this->store->SetString("1", "1 0");
  this->store->Clear();
  EXPECT_EQ(this->store->GetInt("music"), 0);
  EXPECT_EQ(this->store->GetString("1"), "");
}

TYPED_TEST(StoreBehaviour, BatchReadsSeeItsOwnWritesAndKeepThemOnSuccess) {
  this->store->Batch([&] {
    this->store->SetInt("Earnings", 500);
    EXPECT_EQ(this->store->GetInt("Earnings"), 500);
    // Reads the 500 just written, not the value from before the batch, and so stores 200.
    this->store->SetInt("Earnings", this->store->GetInt("Earnings") - 300);
  });
  EXPECT_EQ(this->store->GetInt("Earnings"), 200);
}

TYPED_TEST(StoreBehaviour, ThrowingBatchLeavesEveryOldValue) {
  this->store->SetInt("Earnings", 10000);
  this->store->SetString("1", "1 0");
  EXPECT_THROW(this->store->Batch([&] {
    this->store->SetInt("Earnings", 0);
    this->store->SetInt("compaign2", 2);  // a key the store did not hold before
    // Clear belongs to the batch as well: the rollback must bring back the values it removed,
    // besides undoing the writes before and after it.
    this->store->Clear();
    this->store->SetString("1", "changed");
    throw std::runtime_error("purchase failed");
  }),
               std::runtime_error);
  EXPECT_EQ(this->store->GetInt("Earnings"), 10000);
  EXPECT_EQ(this->store->GetInt("compaign2"), 0);
  EXPECT_EQ(this->store->GetString("1"), "1 0");
  // The store is usable again after the rollback.
  this->store->SetInt("Earnings", 9000);
  EXPECT_EQ(this->store->GetInt("Earnings"), 9000);
}

TYPED_TEST(StoreBehaviour, NestedBatchJoinsTheOuterOne) {
  this->store->SetInt("Gun", 1);
  EXPECT_THROW(this->store->Batch([&] {
    // The inner batch ends without an error but must not commit by itself. The later throw in the
    // outer one takes Gun from 4 back to 1.
    this->store->Batch([&] { this->store->SetInt("Gun", 4); });
    EXPECT_EQ(this->store->GetInt("Gun"), 4);
    throw std::runtime_error("later step failed");
  }),
               std::runtime_error);
  EXPECT_EQ(this->store->GetInt("Gun"), 1);
}

}  // namespace
