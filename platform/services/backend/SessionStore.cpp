/*
 * Keeps session rows in the store's sessions table, keyed by a random token. Create inserts a row,
 * Resolve reads it back and either ends it, refreshes it or leaves it alone, and End deletes it.
 * ResolveWrites is asked beforehand and predicts whether Resolve would want to write. The caller
 * passes in the clock and both intervals, which must share one time unit.
 */
#include "services/backend/SessionStore.h"

#include "services/backend/RandomId.h"
#include "services/backend/SqlConnection.h"

namespace services::backend {

std::string SessionStore::Create(const std::string& profileId, const std::string& anonymousId, int64_t now,
                                 int64_t provedAt) {
  std::string token = RandomId::Token();
  db_.Prepare(
         "INSERT INTO sessions (session_id, profile_id, anonymous_id, last_seen, proved_at) VALUES (?, ?, ?, ?, ?)")
      .Bind(1, token)
      .Bind(2, profileId)
      .Bind(3, anonymousId)
      .Bind(4, now)
      .Bind(5, provedAt)
      .Run();
  return token;
}

bool SessionStore::ResolveWrites(const std::string& sessionId, int64_t now, int64_t touchMs) {
  if (sessionId.empty()) return false;
  auto q = db_.Prepare("SELECT last_seen FROM sessions WHERE session_id = ?");
  // With touchMs 5000 and last_seen 10000, the answer is false at 14999 and true from 15000 on. An
  // unknown token gives false, as Resolve has nothing to write for it.
  q.Bind(1, sessionId);
  // The idle time is longer than the touch interval, so an idle session is also due a touch.
  return q.Next() && now - q.Int(0) >= touchMs;
}

std::optional<SessionRecord> SessionStore::Resolve(const std::string& sessionId, int64_t now, int64_t idleMs,
                                                   int64_t touchMs, bool mayWrite) {
  if (sessionId.empty()) return std::nullopt;
  auto q = db_.Prepare(
      "SELECT session_id, profile_id, anonymous_id, last_seen, proved_at FROM sessions WHERE session_id = ?");
  q.Bind(1, sessionId);
  if (!q.Next()) return std::nullopt;
  SessionRecord s{q.Text(0), q.Text(1), q.Text(2), q.Int(3), q.Int(4)};
  // Idleness is judged before the touch below; the other way round, a late request would revive a
  // session that had already run out.
  if (now - s.lastSeen >= idleMs) {
    if (mayWrite) End(sessionId);
    return std::nullopt;
  }
  if (mayWrite && now - s.lastSeen >= touchMs) {
    db_.Prepare("UPDATE sessions SET last_seen = ? WHERE session_id = ?").Bind(1, now).Bind(2, sessionId).Run();
    // Keeps the returned record equal to the row just written.
    s.lastSeen = now;
  }
  return s;
}

void SessionStore::End(const std::string& sessionId) {
  db_.Prepare("DELETE FROM sessions WHERE session_id = ?").Bind(1, sessionId).Run();
}

}  // namespace services::backend
