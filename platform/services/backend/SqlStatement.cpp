/*
 * Wraps one compiled SQLite statement through binding, stepping and reading columns. It either
 * owns the statement and finalises it, or has it on loan from a cache and gives it back reset;
 * lent_ tells the two apart. Bind returns the statement itself so that calls chain, and result
 * codes that mean failure go through Check, which throws.
 */
#include "services/backend/SqlStatement.h"

#include <sqlite3.h>

#include <utility>

#include "services/backend/StoreError.h"

namespace services::backend {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) : db_(db) {
  const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (rc != SQLITE_OK) {
    std::string message = std::string("cannot prepare a store statement: ") + sqlite3_errmsg(db);
    // The destructor does not run when a constructor throws, so the clean-up happens here, after
    // the message has been copied from the connection.
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    throw StoreError::FromResult(message, rc);
  }
}

SqlStatement::SqlStatement(sqlite3* db, sqlite3_stmt* cached, bool* lent) : db_(db), stmt_(cached), lent_(lent) {
  *lent_ = true;
}

SqlStatement::~SqlStatement() { Release(); }

void SqlStatement::Release() {
  // A moved-from statement has a null stmt_, so its destructor ends here and leaves the loan with
  // the new holder.
  if (stmt_ == nullptr) return;
  if (lent_ != nullptr) {
    // Back to the cache, ready for its next use: no open read, no values bound.
    sqlite3_reset(stmt_);
    // A reset alone keeps the bound values, and the next borrower would inherit them.
    sqlite3_clear_bindings(stmt_);
    *lent_ = false;
  } else {
    sqlite3_finalize(stmt_);
  }
  stmt_ = nullptr;
  lent_ = nullptr;
}

// The cache's flag stays true through a move: only the pointer to it changes hands, so one loan is
// ended once.
SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      stmt_(std::exchange(other.stmt_, nullptr)),
      lent_(std::exchange(other.lent_, nullptr)) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
  if (this != &other) {
    // Ends this object's own loan or statement first; overwriting the pointers would leak it or
    // leave its cache entry lent for good.
    Release();
    db_ = std::exchange(other.db_, nullptr);
    stmt_ = std::exchange(other.stmt_, nullptr);
    lent_ = std::exchange(other.lent_, nullptr);
  }
  return *this;
}

SqlStatement& SqlStatement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go away before the
  // statement is stepped. A view whose data pointer is null binds NULL, not empty text.
  Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT), "bind");
  return *this;
}

SqlStatement& SqlStatement::Bind(int index, int64_t value) {
  Check(sqlite3_bind_int64(stmt_, index, value), "bind");
  return *this;
}

SqlStatement& SqlStatement::BindNull(int index) {
  Check(sqlite3_bind_null(stmt_, index), "bind");
  return *this;
}

bool SqlStatement::Next() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Neither a row nor the end, so this throws; a step does not report SQLITE_OK.
  Check(rc, "step");
  return false;
}

void SqlStatement::Run() {
  while (Next()) {
  }
}

std::string SqlStatement::Text(int column) const {
  // The text is fetched before its byte count because fetching may convert the value, and the
  // count must describe the converted form.
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  // NULL reads as an empty string; IsNull tells the two apart.
  if (bytes == nullptr) return {};
  return std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

int64_t SqlStatement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

bool SqlStatement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

void SqlStatement::Check(int rc, const char* what) const {
  if (rc == SQLITE_OK) return;
  throw StoreError::FromResult(std::string("store ") + what + " failed: " + sqlite3_errmsg(db_), rc);
}

}  // namespace services::backend
