#pragma once
// One prepared statement of the backend store. Values are always bound as parameters; every
// failed step throws StoreError.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace services::backend {

class SqlStatement {
 public:
  SqlStatement(sqlite3* db, std::string_view sql);
  ~SqlStatement();
  SqlStatement(SqlStatement&& other) noexcept;
  SqlStatement& operator=(SqlStatement&& other) noexcept;
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  // Parameter indexes start at 1.
  SqlStatement& Bind(int index, std::string_view text);
  SqlStatement& Bind(int index, int64_t value);
  SqlStatement& BindNull(int index);

  // True when a row is ready; false at the end.
  bool Next();
  // Steps to the end, for statements that return no rows.
  void Run();

  // Column indexes start at 0; valid after Next() returned true.
  std::string Text(int column) const;
  int64_t Int(int column) const;
  bool IsNull(int column) const;

 private:
  void Check(int rc, const char* what) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace services::backend
