#pragma once
// One SQLite connection, closed when it goes out of scope.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/SqliteStatement.h"

struct sqlite3;

namespace engine {

class SqliteDatabase {
 public:
  SqliteDatabase() = default;
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Opens (creating when missing) the file read-write with extended result codes and a
  // short busy timeout. Returns an SQLite result code; on failure nothing stays open.
  int Open(const std::filesystem::path& path);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

  // Runs SQL that takes no parameters; returns an SQLite result code.
  int Exec(std::string_view sql);
  SqliteStatement Prepare(std::string_view sql);
  bool InTransaction() const;

  // The message for the last failed call.
  std::string ErrorMessage() const;

 private:
  sqlite3* db_ = nullptr;
  std::string openError_;
};

}  // namespace engine
