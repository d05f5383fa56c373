/*
 * Encrypts and authenticates byte strings through OpenSSL's EVP interface with one key held for
 * the object's life. Seal allocates a single buffer for nonce, ciphertext and tag and fills each
 * part in place; Open splits the same layout by its fixed sizes and returns the plaintext only
 * after the tag has matched. Each call makes its own cipher context, so the calls share nothing
 * but the key, which they only read.
 */
#include "engine/storage/AesGcmSealer.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace engine {

namespace {

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Bytes(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

}  // namespace

AesGcmSealer::AesGcmSealer(const Key& key) : key_(key) {}

// OPENSSL_cleanse is used because a plain fill of memory that is about to die may be optimised
// away.
AesGcmSealer::~AesGcmSealer() { OPENSSL_cleanse(key_.data(), key_.size()); }

std::optional<std::string> AesGcmSealer::Seal(std::string_view plaintext, std::string_view associatedData) const {
  // The cap leaves room for the 28 added bytes, so the sealed size still fits the int lengths
  // OpenSSL takes and the limit Open checks.
  if (plaintext.size() > INT_MAX - kNonceSize - kTagSize || associatedData.size() > INT_MAX) return std::nullopt;
  // GCM ciphertext is as long as its plaintext: 5 bytes seal to 12 + 5 + 16 = 33.
  std::string sealed(kNonceSize + plaintext.size() + kTagSize, '\0');
  unsigned char* nonce = Bytes(sealed);
  unsigned char* body = nonce + kNonceSize;
  if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return std::nullopt;

  CipherContext ctx(EVP_CIPHER_CTX_new());
  int length = 0;
  // The order matters: the cipher first, then the nonce length, and only then the key and nonce,
  // since the length decides how many nonce bytes are read.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key_.data(), nonce) != 1)
    return std::nullopt;
  if (!associatedData.empty() && EVP_EncryptUpdate(ctx.get(), nullptr, &length, Bytes(associatedData),
                                                   static_cast<int>(associatedData.size())) != 1)
    return std::nullopt;
  // Counts ciphertext only; length may still hold the size of the associated data from the call
  // above.
  int written = 0;
  if (!plaintext.empty()) {
    if (EVP_EncryptUpdate(ctx.get(), body, &length, Bytes(plaintext), static_cast<int>(plaintext.size())) != 1)
      return std::nullopt;
    written = length;
  }
  if (EVP_EncryptFinal_ex(ctx.get(), body + written, &length) != 1) return std::nullopt;
  written += length;
  if (static_cast<std::size_t>(written) != plaintext.size()) return std::nullopt;
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), body + written) != 1)
    return std::nullopt;
  return sealed;
}

std::optional<std::string> AesGcmSealer::Open(std::string_view sealed, std::string_view associatedData) const {
  // 28 bytes is the shortest valid input, an empty plaintext. The check also keeps the unsigned
  // bodySize from wrapping around.
  if (sealed.size() < kNonceSize + kTagSize || sealed.size() > INT_MAX || associatedData.size() > INT_MAX)
    return std::nullopt;
  const unsigned char* nonce = Bytes(sealed);
  const std::size_t bodySize = sealed.size() - kNonceSize - kTagSize;
  const unsigned char* body = nonce + kNonceSize;
  // The tag is passed to OpenSSL through a non-const pointer; give it a copy.
  std::array<unsigned char, kTagSize> tag{};
  std::copy(body + bodySize, body + bodySize + kTagSize, tag.begin());

  std::string plaintext(bodySize, '\0');
  CipherContext ctx(EVP_CIPHER_CTX_new());
  int length = 0;
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1 ||
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key_.data(), nonce) != 1)
    return std::nullopt;
  if (!associatedData.empty() && EVP_DecryptUpdate(ctx.get(), nullptr, &length, Bytes(associatedData),
                                                   static_cast<int>(associatedData.size())) != 1)
    return std::nullopt;
  int written = 0;
  if (bodySize > 0) {
    if (EVP_DecryptUpdate(ctx.get(), Bytes(plaintext), &length, body, static_cast<int>(bodySize)) != 1)
      return std::nullopt;
    written = length;
  }
  // The expected tag must be set before the final call, which does the comparison.
  if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) != 1)
    return std::nullopt;
  // Final fails when the tag does not match: altered bytes, another key or other associated data.
  if (EVP_DecryptFinal_ex(ctx.get(), Bytes(plaintext) + written, &length) != 1) {
    // These bytes failed authentication, so they are wiped before the buffer is freed.
    OPENSSL_cleanse(plaintext.data(), plaintext.size());
    return std::nullopt;
  }
  return plaintext;
}

}  // namespace engine
