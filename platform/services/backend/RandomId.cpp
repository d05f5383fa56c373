/*
 * Random bytes are drawn first and then written as two lower-case hex digits each; Guid and Token
 * differ only in how many bytes they take and how the text is laid out.
 */
#include "services/backend/RandomId.h"

#include <openssl/rand.h>

#include <random>

namespace services::backend {

namespace {
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 0x0f]);
  }
  return out;
}
}  // namespace

std::string RandomId::Bytes(size_t count) {
  std::string out(count, '\0');
  if (count == 0) return out;
  if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
    // The system's generator stands in when OpenSSL's is not seeded.
    std::random_device device;
    for (auto& c : out) c = static_cast<char>(device() & 0xff);
  }
  return out;
}

std::string RandomId::Guid() {
  std::string bytes = Bytes(16);
  // The version goes into the high half of byte 6 and the variant into the top two bits of byte 8,
  // so 0xff becomes 0x4f and 0xbf; the other 122 bits stay random.
  bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);
  bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);
  const std::string hex = Hex(bytes);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20, 12);
}

std::string RandomId::Token() { return Hex(Bytes(32)); }

}  // namespace services::backend
