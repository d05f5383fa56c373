#pragma once
// Clearing secrets (passwords) from memory once they are no longer needed.

#include <string>

#include "engine/core/Json.h"

namespace services::backend {

class Secret {
 public:
  // Overwrites the text's bytes and empties it.
  static void Wipe(std::string& text);
  // Wipes every member named "password" (any letter case) in an object, recursively.
  static void WipePasswords(engine::Json& value);
  // A copy with every such member replaced by "<redacted>"; what logs keep.
  static engine::Json Redacted(const engine::Json& value);
  static bool IsSecretName(const std::string& name);
};

}  // namespace services::backend
