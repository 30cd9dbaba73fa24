#include "platform/store/sqlite_store.h"

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <limits>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "platform/core/log.h"

namespace kh {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
    "kind INTEGER NOT NULL, value) WITHOUT ROWID";
// kind: 0 integer, 1 float, 2 string.

// Whether a failure says the file is not a store of ours (damaged, another program's, another
// shape), rather than that it cannot be reached or written (permissions, a full disk, a lock).
bool IsCorruption(int code) {
  switch (code & 0xff) {  // the primary code of an extended one
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
      return false;
    default:
      return true;
  }
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) == SQLITE_OK) return true;
  if (error) *error = msg ? msg : sqlite3_errmsg(db);
  sqlite3_free(msg);
  return false;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string* problem) {
  std::unique_ptr<SqliteStore> store(new SqliteStore());
  store->path_ = path;
  std::error_code ec;
  auto dir = std::filesystem::path(path).parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);

  std::string error;
  if (!store->LockFile()) {
    // Two writers would each overwrite the other's progress: this copy keeps its hands off.
    store->readOnly_ = true;
    std::string why;
    if (!store->OpenReadOnlyCopy(&why)) store->values_.clear();
    if (problem)
      *problem = "save store " + path + " is in use by another copy of the game; this one plays from " +
                 (why.empty() ? "a copy of it" : "the defaults") + " and saves nothing";
    return store;
  }
  bool corrupt = false;
  if (store->OpenFile(&error, &corrupt) && store->Load(&error, &corrupt)) return store;
  store->Close();
  store->values_.clear();

  if (!corrupt) {
    // The file or its folder cannot be written (or read): it stays where it is, untouched.
    store->readOnly_ = true;
    std::string why;
    bool read = std::filesystem::exists(path, ec) && store->OpenReadOnlyCopy(&why);
    if (!read) store->values_.clear();
    if (problem)
      *problem = "save store " + path + " cannot be written (" + error + "); playing from " +
                 (read ? "the values stored in it" : "the defaults") + ", and progress will not be saved";
    return store;
  }

  // Keep the unreadable file for the player (or a developer) and start afresh.
  std::string aside;
  for (int n = 1; n < 1000; ++n) {
    aside = path + ".corrupt-" + std::to_string(n);
    if (!std::filesystem::exists(aside, ec)) break;
  }
  std::filesystem::rename(path, aside, ec);
  for (const char* suffix : {"-journal", "-wal", "-shm"})
    std::filesystem::remove(path + suffix, ec);
  store->keptAside_ = aside;
  if (problem)
    *problem = "save store " + path + " could not be read (" + error + "); kept it as " + aside +
               " and started from the defaults";
  std::string second;
  bool ignored = false;
  if (!store->OpenFile(&second, &ignored) || !store->Load(&second, &ignored)) {
    if (problem) *problem += "; a new store could not be created either (" + second + "), progress will not be saved";
    store->Close();
    store->values_.clear();
    store->readOnly_ = true;
  }
  return store;
}

bool SqliteStore::LockFile() {
#ifndef _WIN32
  lockFd_ = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A folder where no lock file can be made cannot hold a store's writes either; opening the
  // store will tell.
  if (lockFd_ < 0) return true;
  if (flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
  ::close(lockFd_);
  lockFd_ = -1;
  return false;
#else
  return true;
#endif
}

bool SqliteStore::OpenReadOnlyCopy(std::string* error) {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    *error = db_ ? sqlite3_errmsg(db_) : "cannot open";
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  bool corrupt = false;
  bool ok = Load(error, &corrupt);
  Close();
  return ok;
}

SqliteStore::~SqliteStore() {
  Flush();
  Close();
#ifndef _WIN32
  if (lockFd_ >= 0) ::close(lockFd_);
#endif
}

void SqliteStore::Close() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqliteStore::OpenFile(std::string* error, bool* corrupt) {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    *error = db_ ? sqlite3_errmsg(db_) : "cannot open";
    if (db_) *corrupt = IsCorruption(sqlite3_extended_errcode(db_));
    return false;
  }
  // SQLite opens a file it may not write read-only without a word: that is not a store to save in.
  if (sqlite3_db_readonly(db_, "main") == 1) {
    *error = "the file is read-only";
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  // A database that holds other tables but not ours belongs to something else: leave it alone.
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_,
                         "SELECT SUM(name = 'prefs'), SUM(name <> 'prefs') FROM sqlite_master "
                         "WHERE type = 'table'",
                         -1, &st, nullptr) != SQLITE_OK) {
    *error = sqlite3_errmsg(db_);
    *corrupt = IsCorruption(sqlite3_extended_errcode(db_));
    return false;
  }
  bool foreign = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 0 &&
                 sqlite3_column_int(st, 1) > 0;
  sqlite3_finalize(st);
  if (foreign) {
    *error = "the file is a database of another program";
    *corrupt = true;
    return false;
  }
  // A rollback journal with full syncs: a flush is on disk, whole, before Flush returns.
  if (Exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", error) &&
      Exec(db_, kSchema, error))
    return true;
  *corrupt = IsCorruption(sqlite3_extended_errcode(db_));
  return false;
}

bool SqliteStore::Load(std::string* error, bool* corrupt) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
    *error = sqlite3_errmsg(db_);
    *corrupt = IsCorruption(sqlite3_extended_errcode(db_));
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(st, 0);
    if (!k) continue;
    std::string key(reinterpret_cast<const char*>(k));
    int kind = sqlite3_column_int(st, 1);
    int type = sqlite3_column_type(st, 2);
    // Values of a foreign shape (wrong kind, out of range) are skipped: they read as absent.
    if (kind == 0 && type == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(st, 2);
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        values_[key] = std::int32_t(v);
    } else if (kind == 1 && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
      double v = sqlite3_column_double(st, 2);
      if (std::isfinite(v)) values_[key] = float(v);
    } else if (kind == 2 && type == SQLITE_TEXT) {
      const unsigned char* t = sqlite3_column_text(st, 2);
      values_[key] = std::string(reinterpret_cast<const char*>(t), size_t(sqlite3_column_bytes(st, 2)));
    }
  }
  if (rc != SQLITE_DONE) {
    *error = sqlite3_errmsg(db_);
    *corrupt = IsCorruption(sqlite3_extended_errcode(db_));
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

bool SqliteStore::Flush() {
  if (!db_ || !dirty()) return db_ != nullptr;
  std::string error;
  // Said once when saving stops working and once when it works again, not at every try.
  auto refused = [&] {
    if (!failing_)
      Log::Error("Save store {0}: could not write ({1}); progress is kept in memory and saved when "
                 "the disk takes it again",
                 path_, error);
    failing_ = true;
    return false;
  };
  if (!Exec(db_, "BEGIN IMMEDIATE", &error)) return refused();
  if (onFlushStarting) onFlushStarting();
  bool ok = true;
  if (cleared_) ok = Exec(db_, "DELETE FROM prefs", &error);
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  ok = ok && sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?, ?, ?)",
                                -1, &put, nullptr) == SQLITE_OK;
  ok = ok && sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?", -1, &del, nullptr) == SQLITE_OK;
  for (auto it = changed_.begin(); ok && it != changed_.end(); ++it) {
    const std::string& key = it->first;
    auto v = values_.find(key);
    sqlite3_stmt* st = (it->second && v != values_.end()) ? put : del;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
    if (st == put) {
      const StoreValue& value = v->second;
      sqlite3_bind_int(st, 2, int(value.index()));
      if (auto* i = std::get_if<std::int32_t>(&value)) sqlite3_bind_int(st, 3, *i);
      else if (auto* f = std::get_if<float>(&value)) sqlite3_bind_double(st, 3, double(*f));
      else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(st, 3, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
      }
    }
    ok = sqlite3_step(st) == SQLITE_DONE;
  }
  if (!ok && error.empty()) error = sqlite3_errmsg(db_);
  sqlite3_finalize(put);
  sqlite3_finalize(del);
  if (ok && Exec(db_, "COMMIT", &error)) {
    changed_.clear();
    cleared_ = false;
    if (failing_) Log::Warning("Save store {0}: progress is saved again", path_);
    failing_ = false;
    if (onFlushed) onFlushed();
    return true;
  }
  Exec(db_, "ROLLBACK", nullptr);
  return refused();
}

}  // namespace kh
