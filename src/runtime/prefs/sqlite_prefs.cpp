#include "runtime/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "runtime/prefs/access_reason.h"
#include "runtime/prefs/set_aside.h"

namespace eng {
namespace {

// A failure while opening or loading; `code` tells a broken file apart from
// a busy or full disk.
struct OpenFailure : std::runtime_error {
  OpenFailure(int code, const std::string& what) : std::runtime_error(what), code(code) {}
  int code;
};

[[noreturn]] void Fail(sqlite3* db, int code, const std::string& step) {
  throw OpenFailure(code, step + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

void ExecOrFail(sqlite3* db, const char* sql) {
  int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) Fail(db, code, sql);
}

// Runs a one-column query and returns its first row.
std::string FirstText(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) Fail(db, code, sql);
  code = sqlite3_step(statement);
  std::string text;
  if (code == SQLITE_ROW) {
    const auto* chars = sqlite3_column_text(statement, 0);
    text.assign(chars ? reinterpret_cast<const char*>(chars) : "");
  }
  sqlite3_finalize(statement);
  if (code != SQLITE_ROW && code != SQLITE_DONE) Fail(db, code, sql);
  return text;
}

// Only a file that sqlite itself finds is not a database, or malformed, is
// set aside. A locked, unreadable or unwritable file is a good store that
// merely cannot be used as it is.
bool IsBrokenFile(int code) {
  return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (code != SQLITE_OK) Fail(db, code, sql);
  return statement;
}

const char* TypeName(int type) {
  switch (type) {
    case SQLITE_FLOAT:
      return "a real number";
    case SQLITE_BLOB:
      return "binary data";
    case SQLITE_NULL:
      return "no value (NULL)";
    default:
      return "a value of unknown type";
  }
}

// Key by key: one value the game cannot read must not hide the others. Such a
// value is left in the file as it is and reads as never written.
void LoadAll(sqlite3* db, PrefMap& values, const PrefLog& log, const std::string& path) {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
    // A table of that name with other columns: another program's file.
    throw OpenFailure(SQLITE_CORRUPT,
                      std::string("its prefs table is not the game's: ") + sqlite3_errmsg(db));
  }
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(select, sqlite3_finalize);
  int code;
  while ((code = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyChars = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string key(keyChars ? keyChars : "", sqlite3_column_bytes(select, 0));
    auto skip = [&](const std::string& what) {
      log("prefs: " + path + ": key '" + key + "' holds " + what +
          "; it is left in the file untouched and reads as never written");
    };
    const int type = sqlite3_column_type(select, 1);
    switch (type) {
      case SQLITE_INTEGER: {
        sqlite3_int64 number = sqlite3_column_int64(select, 1);
        if (number < std::numeric_limits<int32_t>::min() ||
            number > std::numeric_limits<int32_t>::max()) {
          skip(std::to_string(number) + ", outside the 32-bit range");
          break;
        }
        values.insert_or_assign(std::move(key), static_cast<int32_t>(number));
        break;
      }
      case SQLITE_TEXT: {
        std::string text(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                         sqlite3_column_bytes(select, 1));
        values.insert_or_assign(std::move(key), std::move(text));
        break;
      }
      default:
        skip(TypeName(type));
    }
  }
  if (code != SQLITE_DONE) Fail(db, code, "reading the keys");
}

// sqlite deletes the -wal file next to a main file shorter than one page, so
// a file that is plainly not a database is refused before sqlite sees it;
// its companions are then set aside with it untouched.
void CheckHeader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // missing: a new store; unreadable: sqlite reports it
  static const char kMagic[16] = "SQLite format 3";  // with its terminating zero
  char header[16] = {};
  in.read(header, sizeof header);
  if (in.gcount() == 0) return;  // an empty file is an empty database
  if (in.gcount() < 16 || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    throw OpenFailure(SQLITE_NOTADB, "the file does not start with a database header");
  }
}

// sqlite reads a null pointer as SQL NULL, and an empty key is still a key.
const char* KeyChars(std::string_view key) {
  return key.data() ? key.data() : "";
}

}  // namespace

struct SqlitePrefStore::Statements {
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* clear = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;

  ~Statements() {
    for (sqlite3_stmt* s : {upsert, clear, begin, commit, rollback}) sqlite3_finalize(s);
  }
};

SqlitePrefStore::SqlitePrefStore(const std::string& path, PrefLog log)
    : path_(path), log_(std::move(log)) {
  if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };

  std::error_code ignored;  // a folder that cannot be made shows up as a failed open below
  std::filesystem::path parent = std::filesystem::path(path_).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);

  int code = SQLITE_OK;
  std::string reason;
  try {
    OpenAndLoad();
    return;
  } catch (const OpenFailure& failure) {
    CloseDatabase();
    values_.clear();
    code = failure.code;
    reason = failure.what();
  }
  const bool isFile = std::filesystem::is_regular_file(path_, ignored);
  if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED ||
      (code & 0xff) == SQLITE_NOMEM) {
    throw std::runtime_error("prefs: cannot open " + path_ + ": " + reason);
  }
  if (!IsBrokenFile(code) || !isFile) {
    OpenWithoutWriting(code, reason);
    return;
  }

  std::string moved = SetAsideBrokenStore(path_);
  log_("prefs: " + path_ + " is not a readable store (" + reason + "); moved it to " + moved +
       " and starting with an empty store");
  try {
    OpenAndLoad();
  } catch (const OpenFailure& failure) {
    CloseDatabase();
    values_.clear();
    OpenWithoutWriting(failure.code, failure.what());
  }
}

SqlitePrefStore::~SqlitePrefStore() {
  CloseDatabase();
}

void SqlitePrefStore::OpenAndLoad() {
  CheckHeader(path_);
  int code =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) Fail(db_, code, "opening");
  sqlite3_extended_result_codes(db_, 1);
  // Another copy of the game may hold the file for a moment while it commits.
  sqlite3_busy_timeout(db_, 2000);
  // sqlite quietly opens a file it may not write for reading only.
  if (sqlite3_db_readonly(db_, "main") == 1) throw OpenFailure(SQLITE_READONLY, "read-only");

  // Everything up to the load only reads, so a file that turns out to be
  // broken is set aside exactly as it was found.
  Load();
  PrepareForWriting();
}

void SqlitePrefStore::Load() {
  std::string check = FirstText(db_, "PRAGMA quick_check");
  if (check != "ok") throw OpenFailure(SQLITE_CORRUPT, "integrity check reported: " + check);
  if (!FirstText(db_, "SELECT name FROM sqlite_schema WHERE name = 'prefs'").empty()) {
    LoadAll(db_, values_, log_, path_);
  }
}

void SqlitePrefStore::PrepareForWriting() {
  // WAL with FULL sync makes each commit durable with a single append and sync.
  std::string mode = FirstText(db_, "PRAGMA journal_mode=WAL");
  if (mode != "wal") {
    log_("prefs: " + path_ + " keeps journal mode '" + mode + "'; writes stay durable but slower");
  }
  ExecOrFail(db_, "PRAGMA synchronous=FULL");
  // Values carry their own type (integer or text): the column declares none.
  ExecOrFail(db_,
             "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) "
             "WITHOUT ROWID");

  statements_ = std::make_unique<Statements>();
  statements_->upsert = Prepare(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
  statements_->clear = Prepare(db_, "DELETE FROM prefs");
  statements_->begin = Prepare(db_, "BEGIN IMMEDIATE");
  statements_->commit = Prepare(db_, "COMMIT");
  statements_->rollback = Prepare(db_, "ROLLBACK");
}

// The file is there but may not be written, or cannot be opened at all: the
// player keeps what it holds (read without a change to anything on disk) and
// is told that progress cannot be saved. A full disk is tried again at the
// next save.
void SqlitePrefStore::OpenWithoutWriting(int code, const std::string& detail) {
  const bool full = (code & 0xff) == SQLITE_FULL;
  problem_ = full ? "the disk is full" : AccessReason(path_, "the save file cannot be opened");
  retryOpen_ = full;
  notice_ = "Progress cannot be saved: " + problem_;
  bool loaded = false;
  std::error_code ignored;
  if (std::filesystem::is_regular_file(path_, ignored)) {
    // A read-only WAL store needs its -shm file; without a -wal file nothing
    // lives outside the main file and it may be read as it stands.
    std::string uri = "file:";
    for (char c : path_) {
      if (c == '?' || c == '#' || c == '%') {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
        uri += hex;
      } else {
        uri += c;
      }
    }
    std::vector<std::string> ways = {uri};
    if (!std::filesystem::exists(path_ + "-wal", ignored)) ways.push_back(uri + "?immutable=1");
    for (const std::string& way : ways) {
      values_.clear();
      try {
        int open =
            sqlite3_open_v2(way.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (open != SQLITE_OK) Fail(db_, open, "opening to read");
        sqlite3_extended_result_codes(db_, 1);
        Load();
        loaded = true;
        break;
      } catch (const OpenFailure&) {
        CloseDatabase();
      }
    }
    CloseDatabase();  // everything is in memory; nothing more is read or written
  }
  if (!loaded) values_.clear();
  log_("prefs: " + path_ + ": progress cannot be saved: " + problem_ + " (" + detail + "); " +
       (loaded ? "playing on what the file holds, which stays untouched"
               : "playing on an empty store, and nothing on disk is changed"));
}

void SqlitePrefStore::CloseDatabase() {
  statements_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int SqlitePrefStore::Step(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code;
}

void SqlitePrefStore::SetInt(std::string_view key, int32_t value) {
  WriteValue(values_, key, value);
  unsaved_.insert(std::string(key));
  if (!before_batch_) Save();
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
  WriteValue(values_, key, std::string(value));
  unsaved_.insert(std::string(key));
  if (!before_batch_) Save();
}

// Every key memory holds that the file does not goes out in one
// transaction: the new write together with any earlier one that failed.
void SqlitePrefStore::Save() {
  if (unsaved_.empty()) return;
  if (!statements_ && retryOpen_) {
    try {
      int code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
      if (code != SQLITE_OK) Fail(db_, code, "opening");
      sqlite3_extended_result_codes(db_, 1);
      sqlite3_busy_timeout(db_, 2000);
      PrepareForWriting();
    } catch (const OpenFailure&) {
      CloseDatabase();
    }
  }
  if (!statements_) {
    ++failedSaves_;
    return;
  }
  int code = Step(statements_->begin);
  std::string failedKey;
  if (code == SQLITE_DONE) {
    for (const std::string& key : unsaved_) {
      auto it = values_.find(key);
      if (it == values_.end()) continue;
      sqlite3_stmt* upsert = statements_->upsert;
      sqlite3_bind_text(upsert, 1, KeyChars(key), static_cast<int>(key.size()), SQLITE_STATIC);
      if (const int32_t* number = std::get_if<int32_t>(&it->second)) {
        sqlite3_bind_int(upsert, 2, *number);
      } else {
        const std::string& text = std::get<std::string>(it->second);
        sqlite3_bind_text(upsert, 2, KeyChars(text), static_cast<int>(text.size()), SQLITE_STATIC);
      }
      code = Step(upsert);
      if (code != SQLITE_DONE) {
        failedKey = key;
        break;
      }
    }
    if (code == SQLITE_DONE) code = Step(statements_->commit);
  }
  if (code == SQLITE_DONE) {
    if (failedSaves_ > 0 && !problem_.empty()) log_("prefs: " + path_ + ": saving works again");
    unsaved_.clear();
    problem_.clear();
    notice_.clear();
    return;
  }
  std::string message = sqlite3_errmsg(db_);
  // sqlite may already have rolled back on its own after an I/O error; the
  // error of rolling back twice means nothing then.
  Step(statements_->rollback);
  ++failedSaves_;
  problem_ = (code & 0xff) == SQLITE_FULL ? "the disk is full"
                                          : AccessReason(path_, "the save file refused it");
  notice_ = "Progress could not be saved: " + problem_;
  log_("prefs: cannot save " + std::to_string(unsaved_.size()) + " key(s)" +
       (failedKey.empty() ? "" : " ('" + failedKey + "' among them)") + " to " + path_ + ": " +
       message + "; they are kept in memory and saved with the next write");
}

void SqlitePrefStore::Clear() {
  if (!statements_) throw std::runtime_error("prefs: cannot erase " + path_ + ": " + problem_);
  if (Step(statements_->clear) != SQLITE_DONE) {
    throw std::runtime_error("prefs: cannot erase every key in " + path_ + ": " +
                             sqlite3_errmsg(db_));
  }
  values_.clear();
  unsaved_.clear();
}

void SqlitePrefStore::Batch(const std::function<void()>& writes) {
  if (before_batch_) {
    writes();
    return;
  }
  before_batch_ = values_;
  std::set<std::string> unsavedBefore = unsaved_;
  try {
    writes();
  } catch (...) {
    values_ = std::move(*before_batch_);
    unsaved_ = std::move(unsavedBefore);
    before_batch_.reset();
    throw;
  }
  before_batch_.reset();
  Save();
}

std::unique_ptr<SqlitePrefStore> OpenPrefStore(const std::string& path, PrefLog log) {
  return std::make_unique<SqlitePrefStore>(path, std::move(log));
}

}  // namespace eng
