#pragma once
// One prepared statement of the backend store. Values are always bound as parameters; every
// failed step throws StoreError. A statement lent from its connection's cache (see
// SqlConnection::Prepare) is reset and handed back when it goes, instead of being finalised.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace services::backend {

class SqlStatement {
 public:
  SqlStatement(sqlite3* db, std::string_view sql);
  // A cached statement, lent while *lent is true; ending the loan clears it.
  SqlStatement(sqlite3* db, sqlite3_stmt* cached, bool* lent);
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
  void Release();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* stmt_ = nullptr;
  bool* lent_ = nullptr;  // the cache's flag for a lent statement; null for one of its own
};

}  // namespace services::backend
