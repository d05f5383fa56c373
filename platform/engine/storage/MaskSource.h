#pragma once
// Random masks for the masked integers. Thread-safe: each thread has its own generator,
// seeded from std::random_device.

#include <cstdint>

namespace engine {

class MaskSource {
 public:
  static std::uint64_t Next();
};

}  // namespace engine
