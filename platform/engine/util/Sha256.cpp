/*
 * Hashes bytes in a single OpenSSL call and spells the digest as text; the companion check accepts
 * only text of exactly that shape, so upper-case digits fail it.
 */
#include "engine/util/Sha256.h"

#include <openssl/evp.h>

namespace engine {

std::string Sha256::Hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
  static const char* const kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(std::string::size_type{length} * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // High four bits first: the byte 0xa7 gives "a7".
    out += kDigits[digest[i] >> 4];
    out += kDigits[digest[i] & 0x0f];
  }
  return out;
}

bool Sha256::IsHexDigest(std::string_view text) {
  if (text.size() != 64) return false;
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace engine
