#pragma once
// The backend's connection to its SQLite store file: write-ahead log, so that several
// processes can share the file, and a busy timeout while another one writes.

#include <cstdint>
#include <filesystem>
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
  bool IsOpen() const { return db_ != nullptr; }

  // SQL without parameters; throws StoreError.
  void Exec(std::string_view sql);
  SqlStatement Prepare(std::string_view sql);
  int64_t LastInsertRowId() const;
  // Rows changed by the last statement.
  int Changes() const;
  bool InTransaction() const;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace services::backend
