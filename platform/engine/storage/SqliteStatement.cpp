/*
 * Wraps one compiled statement that is bound, stepped, read and reset for reuse. The object is the
 * sole owner of its handle, and moving it leaves the source with null. Bind and column calls pass
 * straight to SQLite, apart from the care taken with empty blobs.
 */
#include "engine/storage/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  // The length is passed since a string_view need not end in a NUL. Only the first statement in
  // the text is compiled, and anything after it is ignored.
  prepareResult_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
  if (prepareResult_ != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
  } else if (stmt_ == nullptr) {
    prepareResult_ = SQLITE_MISUSE;  // the text held no statement
  }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), prepareResult_(other.prepareResult_) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  // Without this test a self-move would finalize the very statement it is meant to keep.
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
    prepareResult_ = other.prepareResult_;
  }
  return *this;
}

int SqliteStatement::BindInt64(int index, std::int64_t value) { return sqlite3_bind_int64(stmt_, index, value); }

int SqliteStatement::BindDouble(int index, double value) { return sqlite3_bind_double(stmt_, index, value); }

int SqliteStatement::BindBlob(int index, std::string_view bytes) {
  // A null pointer would bind NULL rather than an empty blob.
  static const char kEmpty = 0;
  const char* data = bytes.empty() ? &kEmpty : bytes.data();
  // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's buffer may go away
  // before Step().
  return sqlite3_bind_blob64(stmt_, index, data, bytes.size(), SQLITE_TRANSIENT);
}

int SqliteStatement::BindNull(int index) { return sqlite3_bind_null(stmt_, index); }

int SqliteStatement::Step() { return sqlite3_step(stmt_); }

void SqliteStatement::Reset() {
  // A reset keeps the bound values, so they are cleared separately; otherwise a parameter left
  // unbound in the next round would reuse the old one.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::ColumnType(int index) const { return sqlite3_column_type(stmt_, index); }

std::int64_t SqliteStatement::ColumnInt64(int index) const { return sqlite3_column_int64(stmt_, index); }

double SqliteStatement::ColumnDouble(int index) const { return sqlite3_column_double(stmt_, index); }

std::string SqliteStatement::ColumnBytes(int index) const {
  // The blob is fetched before its size, because the fetch may convert the column and the size
  // must match the converted form. An empty blob also comes back as a null pointer.
  const void* data = sqlite3_column_blob(stmt_, index);
  const int size = sqlite3_column_bytes(stmt_, index);
  if (data == nullptr || size <= 0) return {};
  return std::string(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace engine
