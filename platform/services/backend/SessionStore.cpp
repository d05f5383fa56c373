#include "services/backend/SessionStore.h"

#include "services/backend/RandomId.h"
#include "services/backend/SqlConnection.h"

namespace services::backend {

std::string SessionStore::Create(const std::string& profileId, const std::string& anonymousId, int64_t now) {
  std::string token = RandomId::Token();
  db_.Prepare("INSERT INTO sessions (session_id, profile_id, anonymous_id, last_seen) VALUES (?, ?, ?, ?)")
      .Bind(1, token)
      .Bind(2, profileId)
      .Bind(3, anonymousId)
      .Bind(4, now)
      .Run();
  return token;
}

std::optional<SessionRecord> SessionStore::Resolve(const std::string& sessionId, int64_t now, int64_t idleMs) {
  if (sessionId.empty()) return std::nullopt;
  auto q = db_.Prepare("SELECT session_id, profile_id, anonymous_id, last_seen FROM sessions WHERE session_id = ?");
  q.Bind(1, sessionId);
  if (!q.Next()) return std::nullopt;
  SessionRecord s{q.Text(0), q.Text(1), q.Text(2), q.Int(3)};
  if (now - s.lastSeen >= idleMs) {
    End(sessionId);
    return std::nullopt;
  }
  db_.Prepare("UPDATE sessions SET last_seen = ? WHERE session_id = ?").Bind(1, now).Bind(2, sessionId).Run();
  s.lastSeen = now;
  return s;
}

void SessionStore::End(const std::string& sessionId) {
  db_.Prepare("DELETE FROM sessions WHERE session_id = ?").Bind(1, sessionId).Run();
}

}  // namespace services::backend
