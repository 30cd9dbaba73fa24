// The store on disk: one SQLite file with a table of typed values. Writes are batched into one
// transaction per flush, and SQLite's journal makes each flush all-or-nothing, so a crash loses at
// most what was not yet flushed.
//
// Hostile conditions: a flush the disk refuses (full, read-only) keeps every change in memory for
// the next try and says so once, and once more when saving works again. One copy of the game at a
// time writes a store: a lock file beside it ("<path>.lock") is held while the store is open, and a
// second copy plays from a read-only copy of the values and saves nothing. A file that cannot be
// opened for writing is read if it can be and left where it is; only a file that is not a store
// is moved aside.
#pragma once

#include <memory>
#include <string>

#include "platform/store/key_value_store.h"

struct sqlite3;

namespace kh {

class SqliteStore : public KeyValueStore {
 public:
  // Opens (or creates) the file. A file that cannot be read as a store is moved aside to
  // "<path>.corrupt-N" and a fresh store is started; `problem` then says what happened.
  static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string* problem);
  ~SqliteStore() override;

  bool Flush() override;
  const std::string& path() const { return path_; }
  // Where an unreadable file was kept, if one was.
  const std::string& keptAside() const { return keptAside_; }
  // Changes are kept in memory only: another copy of the game holds the store, or the file or
  // its folder cannot be written.
  bool readOnly() const { return readOnly_; }
  // The last flush was refused by the disk; the changes wait for the next.
  bool savesFailing() const { return failing_; }

 private:
  SqliteStore() = default;
  // `corrupt` is set when the file is there but is not a store (or not ours).
  bool OpenFile(std::string* error, bool* corrupt);
  bool OpenReadOnlyCopy(std::string* error);
  bool Load(std::string* error, bool* corrupt);
  bool LockFile();
  void Close();

  std::string path_;
  std::string keptAside_;
  sqlite3* db_ = nullptr;
  int lockFd_ = -1;
  bool readOnly_ = false;
  bool failing_ = false;
};

}  // namespace kh
