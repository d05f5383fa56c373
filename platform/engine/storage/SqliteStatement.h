#pragma once
// One prepared SQLite statement, finalized when it goes out of scope. Values are always
// bound as parameters.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStatement {
 public:
  // Check Ok() (or PrepareResult()) before use.
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool Ok() const { return stmt_ != nullptr; }
  int PrepareResult() const { return prepareResult_; }

  // Parameter indexes start at 1. Each returns an SQLite result code.
  int BindInt64(int index, std::int64_t value);
  int BindDouble(int index, double value);
  int BindBlob(int index, std::string_view bytes);
  int BindNull(int index);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Ready to step again, with every parameter unbound.
  void Reset();

  // Column indexes start at 0; valid after Step() returned SQLITE_ROW.
  int ColumnType(int index) const;
  std::int64_t ColumnInt64(int index) const;
  double ColumnDouble(int index) const;
  // The column's bytes, any NULs included.
  std::string ColumnBytes(int index) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int prepareResult_ = 0;
};

}  // namespace engine
