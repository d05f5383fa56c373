/*
 * Brings a store file to the table layout the backend uses, whether the file is new or already
 * filled. Create does it all in one transaction: it first adds a column that older session tables
 * lack, then runs the schema script, then commits. The script is written to be run again on a
 * finished store without changing its rows. On a failure the transaction is rolled back and the
 * first error goes on to the caller.
 */
#include "services/backend/StoreSchema.h"

#include "services/backend/SqlConnection.h"

namespace services::backend {

namespace {

// CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so a column added here also needs
// an ALTER TABLE step in Create. Order matters for the post_seq row, which reads
// leaderboard_entries and so comes after both tables. It starts at the highest number in use:
// entries up to 7 give 7, and an empty table gives 0 through COALESCE. OR IGNORE keeps the
// counter's later value, and the schema number in meta, on each further run. In leaderboard_order,
// equal scores rank the lower post_seq first.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS profiles (
  profile_id TEXT PRIMARY KEY,
  player_name TEXT NOT NULL DEFAULT '',
  experience_points INTEGER NOT NULL DEFAULT 0,
  experience_level INTEGER NOT NULL DEFAULT 1,
  created_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS profiles_by_name ON profiles (player_name, profile_id);
CREATE TABLE IF NOT EXISTS currencies (
  profile_id TEXT NOT NULL,
  currency TEXT NOT NULL,
  balance INTEGER NOT NULL,
  PRIMARY KEY (profile_id, currency)
);
CREATE TABLE IF NOT EXISTS attributes (
  profile_id TEXT NOT NULL,
  name TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY (profile_id, name)
);
CREATE TABLE IF NOT EXISTS identities (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  identity_type TEXT NOT NULL,
  external_id TEXT NOT NULL,
  display_id TEXT NOT NULL,
  profile_id TEXT NOT NULL,
  secret TEXT NOT NULL DEFAULT '',
  UNIQUE (identity_type, external_id)
);
CREATE INDEX IF NOT EXISTS identities_by_profile ON identities (profile_id, seq);
CREATE TABLE IF NOT EXISTS sessions (
  session_id TEXT PRIMARY KEY,
  profile_id TEXT NOT NULL,
  anonymous_id TEXT NOT NULL DEFAULT '',
  last_seen INTEGER NOT NULL,
  proved_at INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS entities (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  entity_id TEXT NOT NULL UNIQUE,
  entity_type TEXT NOT NULL,
  indexed_id TEXT NOT NULL DEFAULT '',
  owner_id TEXT NOT NULL,
  version INTEGER NOT NULL,
  data TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS entities_by_owner ON entities (owner_id, entity_type);
CREATE INDEX IF NOT EXISTS entities_by_index ON entities (indexed_id);
CREATE INDEX IF NOT EXISTS entities_by_owner_seq ON entities (owner_id, seq);
CREATE INDEX IF NOT EXISTS entities_by_type ON entities (entity_type);
CREATE INDEX IF NOT EXISTS entities_by_owner_created ON entities (owner_id, created_at);
CREATE INDEX IF NOT EXISTS entities_by_owner_type_created ON entities (owner_id, entity_type, created_at);
CREATE INDEX IF NOT EXISTS entities_by_type_created ON entities (entity_type, created_at);
CREATE INDEX IF NOT EXISTS entities_by_index_created ON entities (indexed_id, created_at);
CREATE TABLE IF NOT EXISTS singletons (
  profile_id TEXT NOT NULL,
  entity_type TEXT NOT NULL,
  entity_id TEXT NOT NULL,
  version INTEGER NOT NULL,
  data TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (profile_id, entity_type)
);
CREATE TABLE IF NOT EXISTS leaderboard_entries (
  leaderboard_id TEXT NOT NULL,
  profile_id TEXT NOT NULL,
  score INTEGER NOT NULL,
  data TEXT NOT NULL,
  posted_at INTEGER NOT NULL,
  post_seq INTEGER NOT NULL,
  PRIMARY KEY (leaderboard_id, profile_id)
);
CREATE INDEX IF NOT EXISTS leaderboard_order ON leaderboard_entries (leaderboard_id, score DESC, post_seq ASC);
DROP INDEX IF EXISTS leaderboard_posts;
CREATE TABLE IF NOT EXISTS sequences (
  name TEXT PRIMARY KEY,
  value INTEGER NOT NULL
);
INSERT OR IGNORE INTO sequences (name, value)
  SELECT 'post_seq', COALESCE(MAX(post_seq), 0) FROM leaderboard_entries;
CREATE TABLE IF NOT EXISTS global_statistics (
  name TEXT PRIMARY KEY,
  value INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS user_statistics (
  profile_id TEXT NOT NULL,
  name TEXT NOT NULL,
  value INTEGER NOT NULL,
  PRIMARY KEY (profile_id, name)
);
CREATE TABLE IF NOT EXISTS outbox (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  kind TEXT NOT NULL,
  address TEXT NOT NULL,
  profile_id TEXT NOT NULL,
  created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS limit_events (
  kind TEXT NOT NULL,
  subject TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS limit_events_by_subject ON limit_events (kind, subject, at);
CREATE TABLE IF NOT EXISTS sign_in_failures (
  scope TEXT NOT NULL,
  subject TEXT NOT NULL,
  failures INTEGER NOT NULL,
  last_failure INTEGER NOT NULL,
  PRIMARY KEY (scope, subject)
);
INSERT OR IGNORE INTO meta (key, value) VALUES ('schema', '1');
)sql";

bool HasTable(SqlConnection& db, const char* table) {
  auto q = db.Prepare("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?");
  q.Bind(1, table);
  // The statement is released on return, so no read stays open while the schema is changed
  // afterwards.
  return q.Next();
}

bool HasColumn(SqlConnection& db, const char* table, const char* column) {
  auto q = db.Prepare("SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
  q.Bind(1, table).Bind(2, column);
  return q.Next();
}

}  // namespace

void StoreSchema::Create(SqlConnection& db) {
  // IMMEDIATE takes the write lock before the column is looked for. Otherwise two processes could
  // both find it missing, and the second ALTER TABLE would fail on a duplicate column. It stands
  // outside the try because a failed BEGIN leaves nothing to roll back.
  db.Exec("BEGIN IMMEDIATE");
  try {
    // Stores made before sessions recorded their proof of the e-mail credential.
    if (HasTable(db, "sessions") && !HasColumn(db, "sessions", "proved_at"))
      db.Exec("ALTER TABLE sessions ADD COLUMN proved_at INTEGER NOT NULL DEFAULT 0");
    // Runs after the ALTER TABLE; on a new store this is what creates sessions, with proved_at
    // already in it.
    db.Exec(kSchema);
    db.Exec("COMMIT");
  } catch (...) {
    try {
      // SQLite ends the transaction by itself on some errors, and a ROLLBACK would then fail. An
      // error of the rollback is swallowed so that it does not replace the one that led here.
      if (db.InTransaction()) db.Exec("ROLLBACK");
    } catch (...) {
    }
    // Rethrows the outer error, as the inner handler has already finished.
    throw;
  }
}

}  // namespace services::backend
