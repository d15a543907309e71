// The saved store on disk: one SQLite file holding every key, loaded into
// memory when opened so reads never touch the disk, while every write is
// committed and synced before it returns.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/prefs.h"
#include "runtime/prefs/pref_map.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

using PrefLog = std::function<void(const std::string&)>;

class SqlitePrefStore : public PrefStore {
 public:
  // Opens (or creates) the store at `path`. Only a file that sqlite finds is
  // not a database, or malformed, is renamed to "<path>.corrupt-<unix time>"
  // together with its -wal and -shm files; `log` is told which file went
  // where, and the store starts empty at `path`. A file that may not be
  // written (read-only file, folder or disk, a folder in its place, a full
  // disk) is read without a change to anything on disk, or not at all, and
  // SaveNotice() tells why progress cannot be saved. Throws
  // std::runtime_error naming the file only when it is merely locked by
  // another process. A null `log` writes to standard error.
  SqlitePrefStore(const std::string& path, PrefLog log);
  ~SqlitePrefStore() override;

  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  // A key holding an integer reads "" as a text; one holding a text reads as
  // the number it spells in decimal, else 0.
  int32_t GetInt(std::string_view key) const override { return ReadInt(values_, key); }
  std::string GetString(std::string_view key) const override { return ReadString(values_, key); }

  // Memory takes the value at once. When the disk refuses the write, the
  // key is kept in memory, SaveNotice() says why, and it is saved together
  // with the next write that goes through.
  void SetInt(std::string_view key, int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  // Throws std::runtime_error when the file cannot be erased.
  void Clear() override;

  // The writes land in one transaction. If `writes` throws, memory is put
  // back as it was and the error is rethrown; a commit the disk refuses
  // keeps the batch in memory and is retried, whole, at the next save. A
  // Batch inside a Batch joins the outer one.
  void Batch(const std::function<void()>& writes) override;

  std::string SaveNotice() const override { return notice_; }
  long FailedSaves() const override { return failedSaves_; }

  const std::string& path() const { return path_; }

 private:
  struct Statements;

  // Fills db_, the statements and values_ from the file.
  void OpenAndLoad();
  void Load();
  void PrepareForWriting();
  void OpenWithoutWriting(int code, const std::string& detail);
  void CloseDatabase();
  int Step(sqlite3_stmt* statement);
  void Save();

  std::string path_;
  PrefLog log_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  PrefMap values_;
  std::optional<PrefMap> before_batch_;  // set while a batch is open
  std::set<std::string> unsaved_;        // keys memory holds that the file does not
  std::string problem_;                  // why saving fails, in the player's words
  std::string notice_;
  long failedSaves_ = 0;
  bool retryOpen_ = false;  // opened without writing for a full disk: try again
};

std::unique_ptr<SqlitePrefStore> OpenPrefStore(const std::string& path, PrefLog log);

}  // namespace eng
