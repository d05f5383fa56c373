/*
 * Keeps preference rows in a SQLite file and decides what to do when that file is unusable. Open
 * runs TryOpen, which checks the file and then either lays out a new table or loads the rows; a
 * damaged file is moved aside and a second attempt starts empty, while other failures leave the
 * file alone and the database closed. Commit writes a change set in one transaction, so the file
 * holds either all of it or none. SQLite result codes are sorted into damaged and failed in one
 * place, FromResult.
 */
#include "engine/storage/PrefsDatabase.h"

#include <sqlite3.h>

#include <exception>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/log/Log.h"
#include "engine/storage/CorruptFile.h"
#include "engine/storage/LogText.h"

namespace engine {

namespace {

// Stored in the file's user_version and compared on open. Raising it makes CheckFile report
// existing files as damaged, and Open then moves them aside, unless CheckFile also learns to read
// the older layout.
constexpr std::int64_t kLayoutVersion = 1;
// How many of the integrity check's findings go into the log line.
constexpr int kReportedProblems = 3;

// SQLite's companions of a database file; moved together with it.
const std::vector<std::string> kCompanionSuffixes = {"-journal", "-wal", "-shm"};

// A rollback journal synced in full on commit: a process killed in the middle of a save
// leaves a hot journal that the next open rolls back, so the last committed state is what
// gets read.
constexpr std::string_view kSetUp = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;";
constexpr std::string_view kQuickCheck = "PRAGMA quick_check";
constexpr std::string_view kApplicationId = "PRAGMA application_id";
constexpr std::string_view kLayoutVersionQuery = "PRAGMA user_version";
constexpr std::string_view kCountObjects = "SELECT count(*) FROM sqlite_master";
// The pk column is 0 for a column outside the primary key, otherwise its position in that key
// counted from 1.
constexpr std::string_view kTableColumns = "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid";
// The value column has no type affinity, so it keeps what was bound: INTEGER, REAL or BLOB.
// Keys are BLOBs so that any bytes are a valid key.
constexpr std::string_view kCreateTable =
    "CREATE TABLE prefs (key BLOB NOT NULL PRIMARY KEY, kind INTEGER NOT NULL, value BLOB) "
    "WITHOUT ROWID";
constexpr std::string_view kSelectAll = "SELECT key, kind, value FROM prefs";
// IMMEDIATE takes the write lock at the start, so a file locked by another writer fails here and
// not halfway through the rows.
constexpr std::string_view kBegin = "BEGIN IMMEDIATE";
constexpr std::string_view kCommit = "COMMIT";
constexpr std::string_view kRollback = "ROLLBACK";
constexpr std::string_view kDeleteAll = "DELETE FROM prefs";
constexpr std::string_view kUpsert = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr std::string_view kDeleteOne = "DELETE FROM prefs WHERE key = ?1";

// SQLite's integrity report on one short line.
std::string OneLine(const std::string& text) {
  // Applied after line breaks have become "; ", so the result is at most 203 characters with the
  // dots.
  constexpr std::size_t kMaxLength = 200;
  std::string line;
  for (char c : text) line += (c == '\n') ? std::string("; ") : std::string(1, c);
  if (line.size() > kMaxLength) line = line.substr(0, kMaxLength) + "...";
  return line;
}

}  // namespace

PrefsDatabase::PrefsDatabase(std::filesystem::path path, std::uint32_t formatId)
    : path_(std::move(path)), formatId_(formatId) {}

// Returns the rows of a usable file. An empty result can mean an empty file, a replaced one or a
// failure; only IsOpen tells whether saving will work.
std::vector<PrefsDatabase::Row> PrefsDatabase::Open() {
  const std::string where = path_.string();
  if (path_.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) {
      Log::Error("could not create the folder of preferences file " + where + " (" + ec.message() +
                 "); keeping preferences in memory only");
      return {};
    }
  }

  Attempt attempt = TryOpen();
  if (attempt.outcome == Outcome::Ok) return std::move(attempt.rows);
  // The connection must be closed before the file is renamed, or SQLite would go on working with
  // the moved file.
  db_.Close();
  // A failure such as a locked file says nothing about the contents, so the file is not moved.
  if (attempt.outcome == Outcome::Failed) {
    Log::Error("could not open preferences file " + where + " (" + attempt.reason +
               "); keeping preferences in memory only");
    return {};
  }

  std::string moveError;
  std::optional<std::filesystem::path> moved = MoveAsideCorrupt(path_, kCompanionSuffixes, moveError);
  if (!moved) {
    Log::Error("preferences file " + where + " is damaged (" + attempt.reason + ") and could not be moved aside (" +
               moveError + "); keeping preferences in memory only");
    return {};
  }
  // Set before the second attempt, so the new location stays known even if that attempt fails.
  movedAsideTo_ = moved;
  Log::Error("preferences file " + where + " is damaged (" + attempt.reason + "); moved it to " + moved->string() +
             " and starting empty");

  // Tried once only, which rules out a loop of moving files aside.
  Attempt fresh = TryOpen();
  if (fresh.outcome != Outcome::Ok) {
    db_.Close();
    Log::Error("could not create a new preferences file at " + where + " (" + fresh.reason +
               "); keeping preferences in memory only");
  }
  return {};
}

PrefsDatabase::Attempt PrefsDatabase::TryOpen() {
  std::error_code ec;
  const auto status = std::filesystem::status(path_, ec);
  // status follows links, so a link to a regular file is accepted. A missing path passes as well,
  // and CheckFile then lays out the new file.
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    return {Outcome::Failed, "not a regular file", {}};
  const int rc = db_.Open(path_);
  if (rc != SQLITE_OK) return FromResult(rc, "open");
  return CheckFile();
}

PrefsDatabase::Attempt PrefsDatabase::CheckFile() {
  // The first read also rolls back what an interrupted save left behind.
  int rc = db_.Exec(kSetUp);
  if (rc != SQLITE_OK) return FromResult(rc, "journal setup");

  {
    // The block ends the statement's lifetime before CreateSchema may need to write.
    SqliteStatement check = db_.Prepare(kQuickCheck);
    if (!check.Ok()) return FromResult(check.PrepareResult(), "integrity check");
    // One row "ok", or one row per problem found.
    std::string verdict;
    int problems = 0;
    while ((rc = check.Step()) == SQLITE_ROW && problems < kReportedProblems) {
      if (!verdict.empty()) verdict += '\n';
      verdict += check.ColumnBytes(0);
      ++problems;
    }
    // SQLITE_ROW is accepted because the loop steps before it tests the count: with five problems,
    // three are collected, the fourth step returns a row and the loop stops. With two, the third
    // step returns SQLITE_DONE.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return FromResult(rc, "integrity check");
    if (verdict != "ok") return {Outcome::Damaged, "integrity check failed: " + OneLine(verdict), {}};
  }

  // Reads the first column of a one-row query. A query without a row returns SQLITE_DONE, which
  // the callers treat as an error like any other code.
  auto queryInt = [this](std::string_view sql, std::int64_t& out) {
    SqliteStatement query = db_.Prepare(sql);
    if (!query.Ok()) return query.PrepareResult();
    const int stepped = query.Step();
    if (stepped != SQLITE_ROW) return stepped;
    out = query.ColumnInt64(0);
    return SQLITE_OK;
  };
  std::int64_t applicationId = 0;
  std::int64_t layoutVersion = 0;
  std::int64_t objects = 0;
  // The chain stops at the first query that fails, so rc holds that query's code for FromResult.
  if ((rc = queryInt(kApplicationId, applicationId)) != SQLITE_OK ||
      (rc = queryInt(kLayoutVersionQuery, layoutVersion)) != SQLITE_OK ||
      (rc = queryInt(kCountObjects, objects)) != SQLITE_OK)
    return FromResult(rc, "reading the header");

  // A new (or empty) file: lay it out.
  if (objects == 0 && applicationId == 0 && layoutVersion == 0) return CreateSchema();

  if (static_cast<std::uint32_t>(applicationId) != formatId_)
    return {Outcome::Damaged,
            "not a preferences file of this kind (application id " + std::to_string(applicationId) + ")",
            {}};
  // Newer and older versions are refused alike, before any row is read under the wrong layout.
  if (layoutVersion != kLayoutVersion)
    return {Outcome::Damaged, "unsupported layout version " + std::to_string(layoutVersion), {}};

  SqliteStatement columns = db_.Prepare(kTableColumns);
  if (!columns.Ok()) return FromResult(columns.PrepareResult(), "reading the layout");
  // Names, order and key position must all match; an extra column also makes the lists differ.
  const std::vector<std::pair<std::string, std::int64_t>> expected = {{"key", 1}, {"kind", 0}, {"value", 0}};
  std::vector<std::pair<std::string, std::int64_t>> found;
  while ((rc = columns.Step()) == SQLITE_ROW) found.emplace_back(columns.ColumnBytes(0), columns.ColumnInt64(1));
  if (rc != SQLITE_DONE) return FromResult(rc, "reading the layout");
  if (found != expected) return {Outcome::Damaged, "unexpected table layout", {}};

  return LoadRows();
}

PrefsDatabase::Attempt PrefsDatabase::CreateSchema() {
  // Ids and table are written in one transaction. If it is interrupted, the file still has no
  // objects and zero ids, so the next open takes it for a new file and lays it out again.
  const std::string sql = std::string(kBegin) + "; PRAGMA application_id=" + std::to_string(formatId_) +
                          "; PRAGMA user_version=" + std::to_string(kLayoutVersion) + "; " + std::string(kCreateTable) +
                          "; " + std::string(kCommit) + ";";
  const int rc = db_.Exec(sql);
  if (rc != SQLITE_OK) {
    // Built before the rollback, because a further SQLite call would replace the error message it
    // reads.
    Attempt failed = FromResult(rc, "creating the table");
    // SQLite ends the transaction by itself on some errors, and a ROLLBACK without one would be an
    // error of its own.
    if (db_.InTransaction()) db_.Exec(kRollback);
    return failed;
  }
  return {};
}

PrefsDatabase::Attempt PrefsDatabase::LoadRows() {
  SqliteStatement select = db_.Prepare(kSelectAll);
  if (!select.Ok()) return FromResult(select.PrepareResult(), "reading values");
  Attempt attempt;
  int rc;
  while ((rc = select.Step()) == SQLITE_ROW) {
    Row row;
    row.key = select.ColumnBytes(0);
    const std::int64_t kind = select.ColumnInt64(1);
    // One bad row costs only that key: it is logged and skipped but not deleted. The kinds follow
    // the order of PrefValue's alternatives, so 0 to 2 pass and 3 does not.
    if (row.key.empty() || select.ColumnType(1) != SQLITE_INTEGER || kind < 0 ||
        kind > static_cast<std::int64_t>(ValueKind::String)) {
      Log::Warning("ignoring an unreadable row for key " + QuoteForLog(row.key) + " in " + path_.string());
      continue;
    }
    row.value.kind = static_cast<ValueKind>(kind);
    // The raw type follows what the column holds, not the row's kind; whether the two fit together
    // is not checked here. TEXT and BLOB both arrive as bytes.
    switch (select.ColumnType(2)) {
      case SQLITE_INTEGER: row.value.raw = select.ColumnInt64(2); break;
      case SQLITE_FLOAT: row.value.raw = select.ColumnDouble(2); break;
      case SQLITE_NULL: row.value.raw = std::monostate{}; break;
      default: row.value.raw = select.ColumnBytes(2); break;
    }
    attempt.rows.push_back(std::move(row));
  }
  // A read error discards the rows gathered so far, so a partly read file is not passed off as
  // complete.
  if (rc != SQLITE_DONE) return FromResult(rc, "reading values");
  return attempt;
}

PrefsDatabase::Attempt PrefsDatabase::FromResult(int rc, const std::string& what) const {
  const std::string reason = what + ": " + db_.ErrorMessage();
  // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
  // 267 & 0xff is 11, SQLITE_CORRUPT.
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return {Outcome::Damaged, reason, {}};
    case SQLITE_CANTOPEN: {
      // An existing file that cannot be read is as good as damaged; a missing folder or a
      // path that is not a file is not the file's fault.
      std::error_code ec;
      if (std::filesystem::is_regular_file(path_, ec)) return {Outcome::Damaged, reason, {}};
      return {Outcome::Failed, reason, {}};
    }
    default: return {Outcome::Failed, reason, {}};
  }
}

// Returns true only when everything is in the file. The caller's change set is not modified, so it
// can be offered again after a failure.
bool PrefsDatabase::Commit(const ChangeSet& changes) {
  if (!db_.IsOpen()) {
    Log::Error("could not save preferences to " + path_.string() + ": the file is not open");
    return false;
  }
  if (!changes.clearAll && changes.rows.empty()) return true;

  if (db_.Exec(kBegin) != SQLITE_OK) return FailCommit("could not start the transaction");

  int written = 0;
  // False when the test hook interrupted the write.
  auto rowWritten = [&]() {
    // A clear counts as one write, so a clear followed by three rows calls the hook with 1, 2, 3
    // and 4.
    ++written;
    if (!rowWrittenHook_) return true;
    try {
      rowWrittenHook_(written);
      return true;
    } catch (const std::exception& e) {
      Log::Error("could not save preferences to " + path_.string() + ": write interrupted (" + e.what() + ")");
    } catch (...) {
      Log::Error("could not save preferences to " + path_.string() + ": write interrupted");
    }
    // Rolled back here and not through FailCommit, since the cause is already logged and is not an
    // SQLite error. The exception does not leave Commit.
    if (db_.InTransaction()) db_.Exec(kRollback);
    return false;
  };

  // The clear must come before the rows, or it would delete values set after DeleteAll.
  if (changes.clearAll) {
    if (db_.Exec(kDeleteAll) != SQLITE_OK) return FailCommit("could not clear the values");
    if (!rowWritten()) return false;
  }

  // Each statement is prepared once and reused for all rows.
  SqliteStatement upsert = db_.Prepare(kUpsert);
  SqliteStatement remove = db_.Prepare(kDeleteOne);
  if (!upsert.Ok() || !remove.Ok()) return FailCommit("could not prepare the writes");

  for (const auto& [key, value] : changes.rows) {
    SqliteStatement& statement = value ? upsert : remove;
    // SQLite refuses new bindings on a statement that has been stepped until it is reset.
    statement.Reset();
    // Bound as a BLOB to match the stored keys; in SQLite a TEXT value never equals a BLOB, even
    // with the same bytes.
    int rc = statement.BindBlob(1, key);
    // The delete statement has only parameter 1, so kind and value are bound for an upsert alone.
    if (value) {
      if (rc == SQLITE_OK) rc = statement.BindInt64(2, static_cast<std::int64_t>(value->kind));
      if (rc == SQLITE_OK) {
        rc = std::visit(
            [&](const auto& raw) {
              using T = std::decay_t<decltype(raw)>;
              if constexpr (std::is_same_v<T, std::monostate>)
                return statement.BindNull(3);
              else if constexpr (std::is_same_v<T, std::int64_t>)
                return statement.BindInt64(3, raw);
              else if constexpr (std::is_same_v<T, double>)
                return statement.BindDouble(3, raw);
              else
                return statement.BindBlob(3, raw);
            },
            value->raw);
      }
    }
    // From the first bind on, rc carries the first failure past the remaining steps. A write that
    // worked ends in SQLITE_DONE, so any other code here is an error.
    if (rc == SQLITE_OK) rc = statement.Step();
    if (rc != SQLITE_DONE) return FailCommit("could not write key " + QuoteForLog(key));
    if (!rowWritten()) return false;
  }

  // A commit can fail with the transaction still open, for instance while another connection is
  // reading; FailCommit then rolls it back.
  if (db_.Exec(kCommit) != SQLITE_OK) return FailCommit("could not commit");
  return true;
}

bool PrefsDatabase::FailCommit(const std::string& what) {
  // Logged before the rollback, which would otherwise overwrite SQLite's message for the real
  // cause.
  Log::Error("could not save preferences to " + path_.string() + ": " + what + " (" + db_.ErrorMessage() +
             "); the file keeps its previous values");
  if (db_.InTransaction()) db_.Exec(kRollback);
  return false;
}

}  // namespace engine
