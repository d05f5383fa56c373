#pragma once
// Ids that must not repeat across devices and processes (profiles, entities, sessions,
// anonymous device ids), drawn from OpenSSL's generator, never from the engine's seeded one.

#include <cstddef>
#include <string>

namespace services::backend {

class RandomId {
 public:
  // A version-4 GUID in its 36-character lower-case text form.
  static std::string Guid();
  // 64 hexadecimal characters: a session token.
  static std::string Token();
  static std::string Bytes(size_t count);
};

}  // namespace services::backend
