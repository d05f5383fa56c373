#include "services/backend/StoreSchema.h"

#include "services/backend/SqlConnection.h"

namespace services::backend {

namespace {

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
  last_seen INTEGER NOT NULL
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
CREATE INDEX IF NOT EXISTS leaderboard_posts ON leaderboard_entries (post_seq);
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
INSERT OR IGNORE INTO meta (key, value) VALUES ('schema', '1');
)sql";

}  // namespace

void StoreSchema::Create(SqlConnection& db) {
  db.Exec("BEGIN IMMEDIATE");
  try {
    db.Exec(kSchema);
    db.Exec("COMMIT");
  } catch (...) {
    try {
      if (db.InTransaction()) db.Exec("ROLLBACK");
    } catch (...) {
    }
    throw;
  }
}

}  // namespace services::backend
