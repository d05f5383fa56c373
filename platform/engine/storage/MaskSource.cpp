/*
 * Draws 64-bit numbers from a Mersenne Twister that each thread builds and seeds on its first
 * call, so no lock is needed.
 */
#include "engine/storage/MaskSource.h"

#include <array>
#include <random>

namespace engine {

std::uint64_t MaskSource::Next() {
  thread_local std::mt19937_64 generator = [] {
    std::random_device device;
    std::array<std::uint32_t, 8> seed{};
    for (auto& word : seed) word = device();
    std::seed_seq sequence(seed.begin(), seed.end());
    return std::mt19937_64(sequence);
  }();
  return generator();
}

}  // namespace engine
