#include "runtime/prefs/sqlite_prefs.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "runtime/prefs/set_aside.h"

namespace eng {
namespace {

// A failure while opening or loading; `code` tells a broken file apart from
// a busy or full disk.
struct OpenFailure : std::runtime_error {
  OpenFailure(int code, const std::string& what) : std::runtime_error(what), code(code) {}
  int code;
};

// Failures that say nothing about the file's contents: setting the file
// aside for them would throw away a good store.
bool IsTransient(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
      return true;
    default:
      return false;
  }
}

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
  sqlite3_stmt* select = Prepare(db, "SELECT key, value FROM prefs");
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

  std::string reason;
  try {
    OpenAndLoad();
    return;
  } catch (const OpenFailure& failure) {
    CloseDatabase();
    values_.clear();
    bool existed = std::filesystem::exists(path_, ignored);
    if (IsTransient(failure.code) || !existed) {
      throw std::runtime_error("prefs: cannot open " + path_ + ": " + failure.what());
    }
    reason = failure.what();
  }

  std::string moved = SetAsideBrokenStore(path_);
  log_("prefs: " + path_ + " is not a readable store (" + reason + "); moved it to " + moved +
       " and starting with an empty store");
  try {
    OpenAndLoad();
  } catch (const OpenFailure& failure) {
    CloseDatabase();
    throw std::runtime_error("prefs: cannot create a store at " + path_ + ": " + failure.what());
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

  // Everything up to the load only reads, so a file that turns out to be
  // broken is set aside exactly as it was found.
  std::string check = FirstText(db_, "PRAGMA quick_check");
  if (check != "ok") throw OpenFailure(SQLITE_CORRUPT, "integrity check reported: " + check);
  if (!FirstText(db_, "SELECT name FROM sqlite_schema WHERE name = 'prefs'").empty()) {
    LoadAll(db_, values_, log_, path_);
  }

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

void SqlitePrefStore::CloseDatabase() {
  statements_.reset();
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqlitePrefStore::Execute(sqlite3_stmt* statement, std::string_view key, const char* action) {
  int code = sqlite3_step(statement);
  std::string message = code == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code != SQLITE_DONE) {
    throw std::runtime_error("prefs: cannot " + std::string(action) + " '" + std::string(key) +
                             "' in " + path_ + ": " + message);
  }
}

void SqlitePrefStore::SetInt(std::string_view key, int32_t value) {
  sqlite3_stmt* upsert = statements_->upsert;
  sqlite3_bind_text(upsert, 1, KeyChars(key), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(upsert, 2, value);
  Execute(upsert, key, "write");
  WriteValue(values_, key, value);
}

void SqlitePrefStore::SetString(std::string_view key, std::string_view value) {
  sqlite3_stmt* upsert = statements_->upsert;
  sqlite3_bind_text(upsert, 1, KeyChars(key), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_text(upsert, 2, KeyChars(value), static_cast<int>(value.size()), SQLITE_STATIC);
  Execute(upsert, key, "write");
  WriteValue(values_, key, std::string(value));
}

void SqlitePrefStore::Clear() {
  Execute(statements_->clear, "every key", "erase");
  values_.clear();
}

void SqlitePrefStore::Batch(const std::function<void()>& writes) {
  if (before_batch_) {
    writes();
    return;
  }
  Execute(statements_->begin, "a batch", "begin");
  before_batch_ = values_;
  try {
    writes();
  } catch (...) {
    RollBackBatch();
    throw;
  }
  int code = sqlite3_step(statements_->commit);
  if (code != SQLITE_DONE) {
    std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(statements_->commit);
    RollBackBatch();
    throw std::runtime_error("prefs: cannot commit a batch to " + path_ + ": " + message);
  }
  sqlite3_reset(statements_->commit);
  before_batch_.reset();
}

void SqlitePrefStore::RollBackBatch() {
  // sqlite may already have rolled back on its own after an I/O error; the
  // error of rolling back twice means nothing then.
  sqlite3_step(statements_->rollback);
  sqlite3_reset(statements_->rollback);
  values_ = std::move(*before_batch_);
  before_batch_.reset();
}

std::unique_ptr<SqlitePrefStore> OpenPrefStore(const std::string& path, PrefLog log) {
  return std::make_unique<SqlitePrefStore>(path, std::move(log));
}

}  // namespace eng
