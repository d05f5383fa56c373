/*
 * Owns one SQLite connection and passes result codes back to the caller instead of throwing. Open
 * must succeed before SQL is run, and it closes any earlier connection first. A failed Open keeps
 * its message in openError_, because the handle that held it is gone by then.
 */
#include "engine/storage/SqliteDatabase.h"

#include <sqlite3.h>

namespace engine {

namespace {
// Only reached when another process holds the file; a short wait, then the caller fails softly.
constexpr int kBusyTimeoutMs = 1000;
}  // namespace

SqliteDatabase::~SqliteDatabase() { Close(); }

int SqliteDatabase::Open(const std::filesystem::path& path) {
  Close();
  openError_.clear();
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // The handle is null when SQLite could not even allocate it. Otherwise the message must be
    // copied before the close, which frees it, and a handle from a failed open still has to be
    // closed.
    openError_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    return rc;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  db_ = db;
  return SQLITE_OK;
}

void SqliteDatabase::Close() {
  if (db_ != nullptr) {
    // The v2 close tolerates statements that are not finalized yet: SQLite frees the connection
    // after the last of them goes.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

int SqliteDatabase::Exec(std::string_view sql) {
  // sqlite3_exec needs a NUL-terminated string.
  const std::string text(sql);
  return sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) { return SqliteStatement(db_, sql); }

// SQLite turns autocommit off between BEGIN and the matching COMMIT or ROLLBACK.
bool SqliteDatabase::InTransaction() const { return db_ != nullptr && sqlite3_get_autocommit(db_) == 0; }

std::string SqliteDatabase::ErrorMessage() const {
  if (db_ == nullptr) return openError_.empty() ? "not open" : openError_;
  return sqlite3_errmsg(db_);
}

}  // namespace engine
