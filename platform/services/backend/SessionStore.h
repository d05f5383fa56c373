#pragma once
// Sessions of the backend: one per signed-in client, found by its token. A session that has
// seen no request for the idle time ends; every request of it (the heartbeat too) keeps it.
// Only the session's own client judges its idle time: processes sharing the store may run on
// clocks that disagree, so one never ends another's sessions by its own clock.

#include <cstdint>
#include <optional>
#include <string>

namespace services::backend {

class SqlConnection;

struct SessionRecord {
  std::string sessionId;
  std::string profileId;
  std::string anonymousId;  // the device id it signed in with; "" for an e-mail sign-in
  int64_t lastSeen = 0;
};

class SessionStore {
 public:
  explicit SessionStore(SqlConnection& db) : db_(db) {}

  std::string Create(const std::string& profileId, const std::string& anonymousId, int64_t now);
  // The live session of that token, marked as seen now; none when unknown or idle too long
  // (which ends it).
  std::optional<SessionRecord> Resolve(const std::string& sessionId, int64_t now, int64_t idleMs);
  void End(const std::string& sessionId);

 private:
  SqlConnection& db_;
};

}  // namespace services::backend
