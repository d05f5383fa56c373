/*
 * Makes ride ids and judges them by their text alone. What NewTemporary builds passes IsTemporary
 * and IsCacheKey, so a new draft can be cached at once.
 */
#include "online/rides/RideIds.h"

#include <openssl/rand.h>

#include <array>
#include <random>

#include "engine/util/AsciiText.h"
#include "online/rides/RideDraftCache.h"

namespace TRX::Online {

bool RideIds::IsTemporary(std::string_view id) { return id.substr(0, kTempPrefix.size()) == kTempPrefix; }

std::string RideIds::NewTemporary() {
  std::array<unsigned char, 16> bytes{};
  // RAND_bytes returns 1 on success; otherwise the system's random device fills all the bytes.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device device;
    for (auto& b : bytes) b = static_cast<unsigned char>(device());
  }
  // Only the upper bits are fixed: 0xAB becomes 0x4B here, and 0xFF in byte 8 becomes 0xBF.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id(kTempPrefix);
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before these bytes land at text positions 8, 13, 18 and 23, where IsGuid expects
    // them.
    if (i == 4 || i == 6 || i == 8 || i == 10) id.push_back('-');
    id.push_back(kHex[bytes[i] >> 4]);
    id.push_back(kHex[bytes[i] & 0x0F]);
  }
  return id;
}

bool RideIds::IsGuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

bool RideIds::IsCacheKey(std::string_view id) {
  // The prefix settles the matter: "temp_x" is refused here although its characters would pass the
  // test below.
  if (IsTemporary(id)) return IsGuid(id.substr(kTempPrefix.size()));
  if (id.empty() || id.size() > kMaxIdLength) return false;
  // Both names consist of letters and would pass as ids, letting a ride overwrite the index or the
  // base table.
  if (id == RideDraftCache::kIndexKey || id == RideDraftCache::kBaseKey) return false;
  for (char c : id)
    if (!(engine::AsciiText::IsLetterOrDigit(c) || c == '_' || c == '-')) return false;
  return true;
}

}  // namespace TRX::Online
