#include "services/backend/SqlConnection.h"

#include <sqlite3.h>

#include <string>

#include "services/backend/StoreError.h"

namespace services::backend {

SqlConnection::~SqlConnection() { Close(); }

void SqlConnection::Open(const std::filesystem::path& file, int busyTimeoutMs) {
  Close();
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = "cannot open the backend store '" + file.string() +
                          "': " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    throw StoreError(message, false);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  db_ = db;
  try {
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
  } catch (...) {
    Close();
    throw;
  }
}

void SqlConnection::Close() {
  if (db_ != nullptr) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

void SqlConnection::Exec(std::string_view sql) {
  const std::string text(sql);
  const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const int primary = rc & 0xff;
    throw StoreError(std::string("store statement failed: ") + sqlite3_errmsg(db_),
                     primary == SQLITE_BUSY || primary == SQLITE_LOCKED);
  }
}

SqlStatement SqlConnection::Prepare(std::string_view sql) { return SqlStatement(db_, sql); }

int64_t SqlConnection::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

int SqlConnection::Changes() const { return sqlite3_changes(db_); }

bool SqlConnection::InTransaction() const { return db_ != nullptr && sqlite3_get_autocommit(db_) == 0; }

}  // namespace services::backend
