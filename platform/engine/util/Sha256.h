#pragma once
// SHA-256 digests (OpenSSL), written as 64 lower-case hexadecimal digits.

#include <string>
#include <string_view>

namespace engine {

class Sha256 {
 public:
  Sha256() = delete;
  static std::string Hex(std::string_view data);
  // True for 64 lower-case hexadecimal digits.
  static bool IsHexDigest(std::string_view text);
};

}  // namespace engine
