#pragma once
// Ride ids as the rides service uses them: backend entity ids, "temp_" + a GUID for drafts
// that never reached the server, and which of them may name a key of the device's cache.

#include <string>
#include <string_view>

namespace TRX::Online {

class RideIds {
 public:
  static constexpr std::string_view kTempPrefix = "temp_";
  static constexpr size_t kMaxIdLength = 128;

  // Starts with "temp_": not created on the backend.
  static bool IsTemporary(std::string_view id);
  // "temp_" followed by a fresh version-4 GUID (lower-case 8-4-4-4-12), from the system's
  // generator, never the engine's seeded one: ids made after a relaunch must not repeat.
  static std::string NewTemporary();
  // The 36-character lower-case GUID text form.
  static bool IsGuid(std::string_view text);
  // A key of the draft cache: "temp_" + a GUID, or a backend id of 1..128 letters, digits,
  // '_' and '-' that does not start with "temp_"; never one of the cache's own keys.
  static bool IsCacheKey(std::string_view id);
};

}  // namespace TRX::Online
