/*
 * Turns a password into one line of text and checks a password against such a line. Hash draws a
 * new salt, derives the key and joins scheme, iterations, salt and hash with "$". Verify splits
 * the text, rejects other shapes and derives again with the stored salt and iterations. Both go
 * through Derive, so digest and output length agree.
 */
#include "services/backend/PasswordHasher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "services/backend/RandomId.h"
#include "services/backend/StoreError.h"

namespace services::backend {

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

std::string ToHex(const unsigned char* bytes, size_t count) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(count * 2);
  for (size_t i = 0; i < count; ++i) {
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 0x0f]);
  }
  return out;
}

// Empty text gives an empty vector, not nullopt, which is why Verify tests the salt for emptiness
// itself.
std::optional<std::vector<unsigned char>> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::vector<unsigned char> out(hex.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned value = 0;
    auto [p, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, value, 16);
    // from_chars reports no error when it stops early: "4g" yields 4 with p one character short,
    // so the end must be checked too.
    if (ec != std::errc() || p != hex.data() + 2 * i + 2) return std::nullopt;
    out[i] = static_cast<unsigned char>(value);
  }
  return out;
}

bool Derive(std::string_view password, const unsigned char* salt, size_t saltSize, int iterations, unsigned char* out) {
  return PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, static_cast<int>(saltSize),
                           iterations, EVP_sha256(), static_cast<int>(kHashBytes), out) == 1;
}

}  // namespace

std::string PasswordHasher::Hash(std::string_view password, int iterations) {
  // Keeps the written count inside the range that Verify accepts.
  iterations = std::clamp(iterations, kMinIterations, kMaxIterations);
  const std::string salt = RandomId::Bytes(kSaltBytes);
  unsigned char hash[kHashBytes];
  if (!Derive(password, reinterpret_cast<const unsigned char*>(salt.data()), salt.size(), iterations, hash))
    throw StoreError("cannot hash a password", false);
  std::string stored = std::string(kScheme) + "$" + std::to_string(iterations) + "$" +
                       ToHex(reinterpret_cast<const unsigned char*>(salt.data()), salt.size()) + "$" +
                       ToHex(hash, kHashBytes);
  // A plain memset could be optimized away here, since the buffer is not read again.
  OPENSSL_cleanse(hash, kHashBytes);
  return stored;
}

bool PasswordHasher::Verify(std::string_view password, std::string_view stored) {
  // scheme$iterations$salt$hash
  std::string_view parts[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    // The last part runs to the end of the text, so an extra "$" lands in the hash and FromHex
    // refuses it.
    const size_t end = (i == 3) ? stored.size() : stored.find('$', start);
    if (end == std::string_view::npos) return false;
    parts[i] = stored.substr(start, end - start);
    start = end + 1;
  }
  if (parts[0] != kScheme) return false;
  int iterations = 0;
  auto [p, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), iterations);
  if (ec != std::errc() || p != parts[1].data() + parts[1].size()) return false;
  // Bounds the work that stored text can ask for before any derivation starts.
  if (iterations < kMinIterations || iterations > kMaxIterations) return false;
  auto salt = FromHex(parts[2]);
  auto expected = FromHex(parts[3]);
  // The size must match exactly, because the comparison below reads kHashBytes from both buffers.
  if (!salt || salt->empty() || !expected || expected->size() != kHashBytes) return false;
  unsigned char hash[kHashBytes];
  if (!Derive(password, salt->data(), salt->size(), iterations, hash)) return false;
  // CRYPTO_memcmp takes the same time wherever the bytes differ, unlike memcmp.
  const bool same = CRYPTO_memcmp(hash, expected->data(), kHashBytes) == 0;
  OPENSSL_cleanse(hash, kHashBytes);
  return same;
}

}  // namespace services::backend
