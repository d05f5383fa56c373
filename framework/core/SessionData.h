#pragma once
// The session bookkeeping in stored preferences: launches, the first and last app version,
// update sessions and the generated user id.

#include <string>

namespace Zentor::Internal {

class SessionData {
 public:
  SessionData() = delete;

  // Once per process: counts the launch, records the versions, notes an update session and
  // makes sure a user id exists; then saves. An unknown version (empty) leaves the version
  // records as they are.
  static void Update(const std::string& appVersion);
  // The stored user id, or a new one "{s}x{a}x{b}" (s: unix seconds, a in 1000..999999,
  // b in 0..9999), stored and saved.
  static void InitUserId();

  static int GetBootCount();
  static bool IsFirstSession();
  static int GetUpdateCount();

 private:
  // Reads or makes the user id; true when a new one was stored (not yet saved).
  static bool AssignUserId();
};

}  // namespace Zentor::Internal
