#pragma once
// Seals bytes with AES-256-GCM: a fresh random nonce per value, and associated data that
// must match again on opening.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AesGcmSealer {
 public:
  static constexpr std::size_t kKeySize = 32;
  static constexpr std::size_t kNonceSize = 12;
  static constexpr std::size_t kTagSize = 16;
  using Key = std::array<unsigned char, kKeySize>;

  explicit AesGcmSealer(const Key& key);
  // Wipes the key.
  ~AesGcmSealer();
  AesGcmSealer(const AesGcmSealer&) = delete;
  AesGcmSealer& operator=(const AesGcmSealer&) = delete;

  // nonce || ciphertext || tag; nothing if the cipher or the random source failed.
  std::optional<std::string> Seal(std::string_view plaintext, std::string_view associatedData) const;
  // The plaintext; nothing if the sealed bytes or the associated data were altered.
  std::optional<std::string> Open(std::string_view sealed, std::string_view associatedData) const;

 private:
  Key key_;
};

}  // namespace engine
