#pragma once
// Passwords are kept only as salted, slow hashes: PBKDF2-HMAC-SHA256 with a random 16-byte
// salt. The stored text names its work factor, so changing the setting keeps old hashes valid:
//   pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>

#include <string>
#include <string_view>

namespace services::backend {

class PasswordHasher {
 public:
  static constexpr int kMinIterations = 1;
  static constexpr int kMaxIterations = 10'000'000;

  // Iterations are clamped into [kMinIterations, kMaxIterations].
  static std::string Hash(std::string_view password, int iterations);
  // False for a wrong password and for stored text of another shape.
  static bool Verify(std::string_view password, std::string_view stored);
};

}  // namespace services::backend
