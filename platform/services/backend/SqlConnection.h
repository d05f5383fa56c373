#pragma once
// The backend's connection to its SQLite store file: write-ahead log, so that several
// processes can share the file, and a busy timeout while another one writes.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "services/backend/SqlStatement.h"

struct sqlite3;

namespace services::backend {

class SqlConnection {
 public:
  SqlConnection() = default;
  ~SqlConnection();
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  // Opens (creating when missing) the file; throws StoreError.
  void Open(const std::filesystem::path& file, int busyTimeoutMs);
  void Close();
  // Closes without removing the write-ahead log and shared-memory files that go with the
  // store's name: for a connection whose file was moved aside or replaced meanwhile.
  void CloseKeepingFiles();
  bool IsOpen() const { return db_ != nullptr; }

  // SQL without parameters; throws StoreError.
  void Exec(std::string_view sql);
  // A statement of that text. Each text is compiled once per connection and kept: the
  // statement is lent out and comes back when the SqlStatement goes (a text already on loan
  // is compiled afresh for the second user). Texts are the stores' own, a bounded set.
  SqlStatement Prepare(std::string_view sql);
  // SQLite's quick integrity check (the pages and their b-trees, without comparing indexes
  // with their tables): empty when the file passes, else what it found; throws StoreError.
  std::string QuickCheck();
  int64_t LastInsertRowId() const;
  // Rows changed by the last statement.
  int Changes() const;
  bool InTransaction() const;

 private:
  struct Cached {
    sqlite3_stmt* stmt = nullptr;
    bool lent = false;
  };
  void FinalizeCached();

  sqlite3* db_ = nullptr;
  std::map<std::string, std::unique_ptr<Cached>, std::less<>> cache_;
};

}  // namespace services::backend
