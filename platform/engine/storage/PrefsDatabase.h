#pragma once
// The SQLite file behind the preference stores: one table of (key, kind, value) rows.
// It checks the file when it opens, moves a damaged one aside, and writes each batch of
// changes in a single transaction. Every piece of SQL the stores run lives here.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/SqliteDatabase.h"
#include "engine/storage/StoredValue.h"

namespace engine {

class PrefsDatabase {
 public:
  struct Row {
    std::string key;
    StoredValue value;
  };

  // What one Save writes: an optional wipe first, then per key a new value, or nullopt
  // for a delete.
  struct ChangeSet {
    bool clearAll = false;
    std::map<std::string, std::optional<StoredValue>> rows;
  };

  // Called inside the transaction after each write (the wipe counts as one), with the
  // number of writes so far. It must not call back into the store.
  using RowWrittenHook = std::function<void(int rowsWritten)>;

  // `formatId` tells apart the kinds of file kept with this layout; a file carrying
  // another id is treated as damaged.
  PrefsDatabase(std::filesystem::path path, std::uint32_t formatId);
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Opens the file (creating it and its folder when missing) and returns every row.
  // A damaged file is logged, moved aside and replaced by an empty one. When no file can
  // be used, the error is logged, nothing is returned and IsOpen() stays false.
  std::vector<Row> Open();
  bool IsOpen() const { return db_.IsOpen(); }

  // Writes the changes in one transaction. False (with an error logged and the file left
  // as it was) when it could not.
  bool Commit(const ChangeSet& changes);

  const std::filesystem::path& Path() const { return path_; }
  // Where a damaged file found by Open() was moved.
  const std::optional<std::filesystem::path>& MovedAsideTo() const { return movedAsideTo_; }

  void SetRowWrittenHookForTesting(RowWrittenHook hook) { rowWrittenHook_ = std::move(hook); }

 private:
  enum class Outcome { Ok, Damaged, Failed };
  struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string reason;
    std::vector<Row> rows;
  };

  Attempt TryOpen();
  Attempt CheckFile();
  Attempt CreateSchema();
  Attempt LoadRows();
  Attempt FromResult(int rc, const std::string& what) const;
  bool FailCommit(const std::string& what);

  std::filesystem::path path_;
  std::uint32_t formatId_;
  SqliteDatabase db_;
  std::optional<std::filesystem::path> movedAsideTo_;
  RowWrittenHook rowWrittenHook_;
};

}  // namespace engine
