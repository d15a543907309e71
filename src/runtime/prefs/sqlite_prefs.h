// The saved store on disk: one SQLite file holding every key, loaded into
// memory when opened so reads never touch the disk, while every write is
// committed and synced before it returns.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/prefs.h"
#include "runtime/prefs/pref_map.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

using PrefLog = std::function<void(const std::string&)>;

class SqlitePrefStore : public PrefStore {
 public:
  // Opens (or creates) the store at `path`. A file that is not a readable
  // store is renamed to "<path>.corrupt-<unix time>" together with its -wal
  // and -shm files, `log` is told which file went where, and the store
  // starts empty at `path`. Throws std::runtime_error naming the file when
  // even an empty store cannot be created there, or when the file is merely
  // locked by another process (that is no reason to set it aside).
  // A null `log` writes to standard error.
  SqlitePrefStore(const std::string& path, PrefLog log);
  ~SqlitePrefStore() override;

  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  // A key holding an integer reads "" as a text; one holding a text reads as
  // the number it spells in decimal, else 0.
  int32_t GetInt(std::string_view key) const override { return ReadInt(values_, key); }
  std::string GetString(std::string_view key) const override { return ReadString(values_, key); }

  // Throw std::runtime_error naming the file and key when the disk refuses
  // the write; memory then keeps the old value.
  void SetInt(std::string_view key, int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void Clear() override;

  // One transaction. If `writes` throws or the commit fails, the file and
  // memory are put back as they were and the error is rethrown. A Batch
  // inside a Batch joins the outer one.
  void Batch(const std::function<void()>& writes) override;

  const std::string& path() const { return path_; }

 private:
  struct Statements;

  // Fills db_, the statements and values_ from the file.
  void OpenAndLoad();
  void CloseDatabase();
  void Execute(sqlite3_stmt* statement, std::string_view key, const char* action);
  void RollBackBatch();

  std::string path_;
  PrefLog log_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  PrefMap values_;
  std::optional<PrefMap> before_batch_;  // set while a batch is open
};

std::unique_ptr<SqlitePrefStore> OpenPrefStore(const std::string& path, PrefLog log);

}  // namespace eng
