/*
 * Computes a CRC-32 one byte at a time from a table of 256 precomputed remainders.
 */
#include "engine/util/Crc32.h"

#include <array>

namespace engine {

namespace {
// Each entry is its index after eight single-bit steps: 128 shifts down to 1 in seven, and the
// eighth gives 0xEDB88320.
std::array<std::uint32_t, 256> MakeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
}  // namespace

std::uint32_t Crc32::Of(std::string_view data) {
  // Built once, on the first call.
  static const std::array<std::uint32_t, 256> kTable = MakeTable();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : data) c = kTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace engine
