// The store on disk: one SQLite file with a table of typed values. Writes are batched into one
// transaction per flush, and SQLite's journal makes each flush all-or-nothing, so a crash loses at
// most what was not yet flushed.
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

 private:
  SqliteStore() = default;
  bool OpenFile(std::string* error);
  bool Load(std::string* error);
  void Close();

  std::string path_;
  std::string keptAside_;
  sqlite3* db_ = nullptr;
};

}  // namespace kh
