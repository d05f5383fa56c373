#pragma once
// Sessions of the backend: one per signed-in client, found by its token. A session that has
// seen no request for the idle time ends; every request of it (the heartbeat too) keeps it.
// Only the session's own client judges its idle time: processes sharing the store may run on
// clocks that disagree, so one never ends another's sessions by its own clock.
//
// The time a session was last seen is written at most once per touch interval (a few
// seconds), not on every request, so that reads by a live session stay reads. A session thus
// ends its idle time after the last recorded sighting, at most one touch interval before the
// idle time after its very last request.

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
  // When the client proved the profile's e-mail credential (the sign-in that made this
  // session); 0 for a session made without it.
  int64_t provedAt = 0;
};

class SessionStore {
 public:
  explicit SessionStore(SqlConnection& db) : db_(db) {}

  std::string Create(const std::string& profileId, const std::string& anonymousId, int64_t now, int64_t provedAt = 0);
  // Whether resolving the token now would write (a sighting to record, or an idle session to
  // end): the service then takes the write lock even for an operation that only reads.
  bool ResolveWrites(const std::string& sessionId, int64_t now, int64_t touchMs);
  // The live session of that token, its sighting recorded when the last one is touchMs old or
  // more; none when unknown or idle too long (which ends it). In a read transaction (mayWrite
  // false) nothing is written.
  std::optional<SessionRecord> Resolve(const std::string& sessionId, int64_t now, int64_t idleMs, int64_t touchMs,
                                       bool mayWrite = true);
  void End(const std::string& sessionId);

 private:
  SqlConnection& db_;
};

}  // namespace services::backend
