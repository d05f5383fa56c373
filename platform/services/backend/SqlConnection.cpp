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
    // SQLite can hand back a handle even when opening fails, and it must still be closed; closing
    // a null one does nothing. The message was copied first because its text belongs to the
    // handle.
    sqlite3_close_v2(db);
    throw StoreError::FromResult(message, rc);
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, busyTimeoutMs);
  db_ = db;
  try {
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
  } catch (...) {
    CloseKeepingFiles();
    throw;
  }
}

void SqlConnection::FinalizeCached() {
  // A statement still on loan is finalised too and its lent flag freed, so no SqlStatement from
  // the cache may outlive Close or a second Open.
  for (auto& [sql, cached] : cache_) sqlite3_finalize(cached->stmt);
  cache_.clear();
}

void SqlConnection::Close() {
  FinalizeCached();
  if (db_ != nullptr) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

void SqlConnection::Exec(std::string_view sql) {
  // sqlite3_exec needs a terminating zero, which a string_view does not promise.
  const std::string text(sql);
  const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) throw StoreError::FromResult(std::string("store statement failed: ") + sqlite3_errmsg(db_), rc);
}

std::string SqlConnection::QuickCheck() {
  // One row "ok", or one row per problem found; the first few are enough to say what is wrong.
  constexpr int kReported = 3;
  SqlStatement check = Prepare("PRAGMA quick_check");
  std::string verdict;
  // The count is tested before Next, so no fourth row is fetched. Two problems a and b come back
  // as "a; b".
  for (int rows = 0; rows < kReported && check.Next(); ++rows) {
    if (!verdict.empty()) verdict += "; ";
    verdict += check.Text(0);
  }
  return verdict == "ok" ? std::string() : verdict;
}

void SqlConnection::CloseKeepingFiles() {
  if (db_ == nullptr) return;
  // Closing the last connection normally checkpoints and deletes the "-wal" and "-shm" files
  // by name; when the store file has been moved away, those names belong to its successor.
  int persist = 1;
  // Must come before Close, as the setting is made on the open handle.
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
  Close();
}

SqlStatement SqlConnection::Prepare(std::string_view sql) {
  // The map's transparent comparison finds the text without building a std::string for each
  // lookup.
  auto it = cache_.find(sql);
  if (it == cache_.end()) {
    sqlite3_stmt* stmt = nullptr;
    const int rc =
        sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
      std::string message = std::string("cannot prepare a store statement: ") + sqlite3_errmsg(db_);
      sqlite3_finalize(stmt);
      throw StoreError::FromResult(message, rc);
    }
    // The SqlStatement keeps a pointer to the lent flag, so the entry must not move while on loan.
    // It does not when later texts are added.
    auto cached = std::make_unique<Cached>();
    cached->stmt = stmt;
    it = cache_.emplace(std::string(sql), std::move(cached)).first;
  }
  Cached& cached = *it->second;
  // Two users of one compiled statement would reset each other's rows and bindings. The second
  // gets its own, which is finalised after use and never enters the cache.
  if (cached.lent) return SqlStatement(db_, sql);
  return SqlStatement(db_, cached.stmt, &cached.lent);
}

int64_t SqlConnection::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

int SqlConnection::Changes() const { return sqlite3_changes(db_); }

// SQLite turns autocommit off between BEGIN and the COMMIT or ROLLBACK that ends the transaction.
bool SqlConnection::InTransaction() const { return db_ != nullptr && sqlite3_get_autocommit(db_) == 0; }

}  // namespace services::backend
