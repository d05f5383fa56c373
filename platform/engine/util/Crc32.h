#pragma once
// CRC-32 (the IEEE polynomial, as zip and the engine's bundle checks use it).

#include <cstdint>
#include <string_view>

namespace engine {

class Crc32 {
 public:
  Crc32() = delete;
  static std::uint32_t Of(std::string_view data);
};

}  // namespace engine
