/*
 * Checks sealing and opening of strings with AES-GCM, where one key and a piece of extra data, the
 * "aad", must match on both sides. Seal returns one string that starts with the nonce and is
 * longer than the plain text by the nonce and the tag. Open takes that string whole and gives back
 * the plain text, or nullopt when anything differs.
 */
#include "engine/storage/AesGcmSealer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::string_literals;

AesGcmSealer::Key KeyFilledWith(unsigned char byte) {
  AesGcmSealer::Key key;
  key.fill(byte);
  return key;
}

TEST(AesGcmSealerTest, OpensWhatItSealed) {
  const AesGcmSealer sealer(KeyFilledWith(1));
  // The s suffix keeps the zero byte and what follows it; a plain literal would end there. Empty
  // text is valid too and seals to just nonce and tag.
  for (const std::string& plain : {""s, "x"s, "bytes\0with\nanything"s, std::string(100000, 'z')}) {
    const auto sealed = sealer.Seal(plain, "aad");
    ASSERT_TRUE(sealed.has_value());
    EXPECT_EQ(sealed->size(), AesGcmSealer::kNonceSize + plain.size() + AesGcmSealer::kTagSize);
    EXPECT_EQ(sealer.Open(*sealed, "aad"), plain);
  }
}

TEST(AesGcmSealerTest, SealingTwiceGivesDifferentBytes) {
  const AesGcmSealer sealer(KeyFilledWith(1));
  const auto a = sealer.Seal("same", "aad");
  const auto b = sealer.Seal("same", "aad");
  ASSERT_TRUE(a && b);
  // GCM loses its protection when a nonce is used twice under one key, so equal inputs must still
  // get different nonces.
  EXPECT_NE(a->substr(0, AesGcmSealer::kNonceSize), b->substr(0, AesGcmSealer::kNonceSize));
}

TEST(AesGcmSealerTest, RefusesAnythingButTheSameKeyDataAndBytes) {
  const AesGcmSealer sealer(KeyFilledWith(1));
  const AesGcmSealer otherKey(KeyFilledWith(2));
  const std::string sealed = *sealer.Seal("payload", "aad");

  EXPECT_EQ(otherKey.Open(sealed, "aad"), std::nullopt);
  EXPECT_EQ(sealer.Open(sealed, "aaD"), std::nullopt);
  EXPECT_EQ(sealer.Open(sealed, ""), std::nullopt);
  // Flipping one bit in every byte in turn covers the nonce, the encrypted text and the tag.
  for (std::size_t i = 0; i < sealed.size(); ++i) {
    std::string altered = sealed;
    altered[i] = static_cast<char>(altered[i] ^ 0x80);
    EXPECT_EQ(sealer.Open(altered, "aad"), std::nullopt) << "byte " << i;
  }
  for (std::size_t size : {std::size_t{0}, std::size_t{27}, sealed.size() - 1}) {
    EXPECT_EQ(sealer.Open(sealed.substr(0, size), "aad"), std::nullopt) << "size " << size;
  }
  EXPECT_EQ(sealer.Open(sealed + "x", "aad"), std::nullopt);
}

}  // namespace
}  // namespace engine
