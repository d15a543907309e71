// What only the file store promises: values outlive the process, and a file
// it cannot read is kept aside rather than lost.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "runtime/prefs/sqlite_prefs.h"
#include "temp_folder.h"

namespace {

// Each test gets one store path in its own folder. Calling Open again on that path stands for a
// restart of the game, and the log gathers the lines of all opens in the test.
class SqliteStore : public testing::Test {
 protected:
  std::unique_ptr<eng::SqlitePrefStore> Open() {
    return eng::OpenPrefStore(path, [this](const std::string& line) { log.push_back(line); });
  }

  // Directory order is unspecified, so a test that compares the names has to sort them first.
  std::vector<std::filesystem::path> SetAside() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) {
        found.push_back(entry.path());
      }
    }
    return found;
  }

  // Must stay above `path`: members are initialised in the order of declaration, and the path is
  // built from the folder.
  TempFolder folder;
  std::string path = folder.File("prefs.db");
  std::vector<std::string> log;
};

TEST_F(SqliteStore, ValuesSurviveReopen) {
  {
    // The inner scope destroys this store before the next Open, so the values checked later come
    // from the file and not from memory.
    auto store = Open();
    store->SetInt("music", 2);
    // The smallest int32_t, written as a subtraction because 2147483648 does not fit an int before
    // the minus is applied.
    store->SetInt("Earnings", -2147483647 - 1);
    store->SetInt("campaign1Completed", 2147483647);
    store->SetString("1", "1 0");
    store->SetString("", "empty key");
    store->SetInt("Quality", 1);
    store->SetInt("Quality", 2);
    store->Batch([&] {
      store->SetInt("GamePlay1", 4);
      store->SetInt("currentLevel", 4);
    });
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("music"), 2);
  EXPECT_EQ(store->GetInt("Earnings"), -2147483647 - 1);
  EXPECT_EQ(store->GetInt("campaign1Completed"), 2147483647);
  EXPECT_EQ(store->GetString("1"), "1 0");
  EXPECT_EQ(store->GetInt("1"), 0);
  EXPECT_EQ(store->GetString(""), "empty key");
  EXPECT_EQ(store->GetInt("Quality"), 2);
  EXPECT_EQ(store->GetInt("GamePlay1"), 4);
  EXPECT_EQ(store->GetInt("currentLevel"), 4);
  // Only the lower-case "music" was written, so the file must keep keys case-sensitive too.
  EXPECT_EQ(store->GetInt("Music"), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(SqliteStore, FailedBatchAndClearAreWhatTheFileHoldsAfterReopen) {
  {
    auto store = Open();
    store->SetInt("Earnings", 10000);
    store->SetInt("Gun2", 1);
    // The exception passes through Batch to the caller. The reopen that follows checks that the
    // file, and not just memory, was rolled back.
    EXPECT_THROW(store->Batch([&] {
      store->SetInt("Earnings", 7000);
      store->SetInt("Gun3", 1);
      throw std::runtime_error("cancelled");
    }),
                 std::runtime_error);
  }
  {
    auto store = Open();
    EXPECT_EQ(store->GetInt("Earnings"), 10000);
    EXPECT_EQ(store->GetInt("Gun2"), 1);
    EXPECT_EQ(store->GetInt("Gun3"), 0);
    store->Clear();
  }
  auto store = Open();
  EXPECT_EQ(store->GetInt("Earnings"), 0);
  EXPECT_EQ(store->GetInt("Gun2"), 0);
}

// Works on the file through SQLite itself, creating it if needed, and closes it before the store
// opens it. A failed ASSERT returns from this helper only; the calling test goes on.
void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int code = sqlite3_exec(db, sql, nullptr, nullptr, &error);
  EXPECT_EQ(code, SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct BrokenFile {
  const char* name;
  const char* sql;  // null: the file holds `garbage` instead of a database
};

// GoogleTest finds this by its name and uses it to print the parameter; without it the raw bytes
// of the struct would be shown.
void PrintTo(const BrokenFile& file, std::ostream* out) {
  *out << file.name;
}

class UnreadableStore : public SqliteStore, public testing::WithParamInterface<BrokenFile> {};

TEST_P(UnreadableStore, IsMovedAsideKeptAndReplacedByAnEmptyStore) {
  // Does not begin with the header of an SQLite file, so it cannot be taken for a database.
  const std::string garbage = "this is not a saved store\x01\x02\x03\xff";
  if (GetParam().sql) {
    RunSql(path, GetParam().sql);
  } else {
    std::ofstream(path, std::ios::binary) << garbage;
  }
  // Taken before the store first opens the file, so that the copy set aside can be compared byte
  // for byte.
  std::string original = ReadFile(path);

  {
    auto store = Open();
    EXPECT_EQ(store->GetInt("music"), 0);
    store->SetInt("music", 1);
  }

  auto aside = SetAside();
  ASSERT_EQ(aside.size(), 1u);
  // Compared inside EXPECT_TRUE so that a failure does not print the binary contents.
  EXPECT_TRUE(ReadFile(aside[0]) == original) << "the set-aside file was changed";
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(path), std::string::npos) << log[0];
  EXPECT_NE(log[0].find(aside[0].string()), std::string::npos) << log[0];

  auto store = Open();
  EXPECT_EQ(store->GetInt("music"), 1);
  // Still one line: the replacement store opened normally and was not set aside in its turn.
  EXPECT_EQ(log.size(), 1u);
}

// ForeignTable is a valid database whose prefs table has other columns, so being readable by
// SQLite is not enough to be kept in place.
INSTANTIATE_TEST_SUITE_P(Files, UnreadableStore,
                         testing::Values(BrokenFile{"Garbage", nullptr},
                                         BrokenFile{"ForeignTable",
                                                    "CREATE TABLE prefs(name TEXT, amount REAL);"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Asks SQLite for the storage class of a value, on a read-only connection that cannot alter what
// is being checked. The column text is copied into the string before finalize, which ends the life
// of SQLite's pointer.
std::string TypeInFile(const std::string& path, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT typeof(value) FROM prefs WHERE key = ?1", -1, &select, nullptr);
  sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::string type = sqlite3_step(select) == SQLITE_ROW
                         ? reinterpret_cast<const char*>(sqlite3_column_text(select, 0))
                         : "missing";
  sqlite3_finalize(select);
  sqlite3_close(db);
  return type;
}

TEST_F(SqliteStore, ValuesItCannotReadStayInTheFileAndEveryOtherKeyLoads) {
  // The value column has no declared type, so SQLite keeps each value in the class it was inserted
  // with: '25000' stays text and 2.5 stays real. The two large integers lie outside int32_t; cut
  // to 32 bits, -2147483649 would wrongly read as 2147483647.
  RunSql(path,
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
         "INSERT INTO prefs VALUES('music', 2), ('Earnings', '25000'), ('height', 2.5),"
         "('Gun2', NULL), ('Gun3', x'00ff'), ('GamePlay1', 4294967296),"
         "('GamePlay2', -2147483649), ('Gun4', 1);");
  const std::vector<std::string> unreadable = {"height", "Gun2", "Gun3", "GamePlay1", "GamePlay2"};
  {
    auto store = Open();
    EXPECT_EQ(store->GetInt("music"), 2);
    EXPECT_EQ(store->GetInt("Earnings"), 25000) << "a text that spells a number reads as it";
    EXPECT_EQ(store->GetInt("Gun4"), 1);
    for (const std::string& key : unreadable) {
      EXPECT_EQ(store->GetInt(key), 0) << key;
      EXPECT_EQ(store->GetString(key), "") << key;
      bool named = false;
      for (const std::string& line : log) named |= line.find("'" + key + "'") != std::string::npos;
      EXPECT_TRUE(named) << key << " is not named in the log";
    }
    // One line for each unreadable value, and none for the three keys that load.
    EXPECT_EQ(log.size(), unreadable.size());
    // Writes another key first, so the type checks below also show that a save leaves the
    // unreadable rows alone.
    store->SetInt("music", 1);
  }
  EXPECT_TRUE(SetAside().empty());
  EXPECT_EQ(TypeInFile(path, "height"), "real");
  EXPECT_EQ(TypeInFile(path, "Gun2"), "null");
  EXPECT_EQ(TypeInFile(path, "Gun3"), "blob");
  EXPECT_EQ(TypeInFile(path, "GamePlay1"), "integer");
  EXPECT_EQ(Open()->GetInt("music"), 1);
}

// SQLite finds the -wal and -shm files by the name of their database. They have to move under the
// same new name, or the log would be parted from its store and lie beside the replacement.
TEST_F(SqliteStore, BrokenWalAndShmFilesMoveAsideWithTheirStore) {
  std::ofstream(path, std::ios::binary) << "garbage";
  std::ofstream(path + "-wal", std::ios::binary) << "wal garbage";
  std::ofstream(path + "-shm", std::ios::binary) << "shm garbage";
  Open();
  auto aside = SetAside();
  std::vector<std::string> names;
  for (const auto& p : aside) names.push_back(p.filename().string());
  // The bare name is a prefix of the other two and sorts first; "-shm" then comes before "-wal".
  std::sort(names.begin(), names.end());
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[1], names[0] + "-shm");
  EXPECT_EQ(names[2], names[0] + "-wal");
  EXPECT_EQ(ReadFile(folder.path() / (names[0] + "-wal")), "wal garbage");
}

TEST_F(SqliteStore, SecondBreakageInTheSameSecondDoesNotOverwriteTheFirst) {
  // Both rounds normally fall within one second, so a name made from the time alone would clash
  // and one broken file would be lost.
  for (int i = 0; i < 2; ++i) {
    std::ofstream(path, std::ios::binary) << "garbage " << i;
    Open();
  }
  EXPECT_EQ(SetAside().size(), 2u);
}

TEST_F(SqliteStore, FolderThatCannotHoldAStorePlaysOnInMemoryAndSaysSo) {
  std::ofstream(folder.File("file")) << "x";
  // The parent of this path is a regular file, so the folder cannot be made even by root, whom
  // file modes would not stop.
  std::string impossible = folder.File("file") + "/prefs.db";
  auto store = eng::OpenPrefStore(impossible, [this](const std::string& l) { log.push_back(l); });
  EXPECT_EQ(store->SaveNotice(), "Progress cannot be saved: the save folder cannot be made");
  store->SetInt("music", 2);
  EXPECT_EQ(store->GetInt("music"), 2);
  // The write does not throw: memory takes the value, and the save that could not happen is only
  // counted.
  EXPECT_EQ(store->FailedSaves(), 1);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log[0].find(impossible), std::string::npos) << log[0];
  EXPECT_EQ(ReadFile(folder.File("file")), "x");
}

}  // namespace
