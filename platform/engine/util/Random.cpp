/*
 * Produces numbers from four 32-bit words of state. The integer and float forms each take one
 * NextUInt draw, and the static functions forward to the current engine's generator, so their
 * callers share one sequence and an extra draw shifts the later results.
 */
#include "engine/util/Random.h"

#include "engine/core/Engine.h"

namespace engine {

void Random::Seed(uint32_t seed) {
  // The engine's seeding: a linear congruential walk fills the four words.
  state_.s0 = seed;
  // Unsigned arithmetic wraps at 32 bits. The added 1 keeps the state from being all zero, where
  // xorshift would stay: seed 0 gives s1 = 1.
  state_.s1 = state_.s0 * 1812433253u + 1u;
  state_.s2 = state_.s1 * 1812433253u + 1u;
  state_.s3 = state_.s2 * 1812433253u + 1u;
}

uint32_t Random::NextUInt() {
  // Taken from the oldest word before the shift below overwrites it.
  uint32_t t = state_.s0 ^ (state_.s0 << 11);
  state_.s0 = state_.s1;
  state_.s1 = state_.s2;
  state_.s2 = state_.s3;
  state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
  return state_.s3;
}

// Uses the low 23 bits, which a float holds exactly; the largest, 8388607, divides to exactly 1.
float Random::NextFloat01() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu); }

int Random::NextRange(int minInclusive, int maxExclusive) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (minInclusive == maxExclusive) return minInclusive;
  if (minInclusive > maxExclusive) {
    // As the engine does: the range is taken the other way round.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(minInclusive) - maxExclusive);
    // NextRange(5, 2) has span 3 and gives 5, 4 or 3; the second bound stays excluded.
    return static_cast<int>(minInclusive - static_cast<int64_t>(NextUInt() % span));
  }
  // Subtracted in 64 bits because the distance between two ints can overflow an int. NextRange(2,
  // 5) gives 2, 3 or 4.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float Random::NextRange(float minInclusive, float maxInclusive) {
  // Draws even when both bounds are equal, unlike the integer form.
  float t = NextFloat01();
  return minInclusive + (maxInclusive - minInclusive) * t;
}

// A negative seed wraps to unsigned: -1 becomes 0xFFFFFFFF.
void Random::InitState(int seed) { Engine::Current().random().Seed(static_cast<uint32_t>(seed)); }
Random::State Random::state() { return Engine::Current().random().GetState(); }
void Random::SetStateStatic(const State& s) { Engine::Current().random().SetState(s); }
int Random::Range(int minInclusive, int maxExclusive) {
  return Engine::Current().random().NextRange(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
  return Engine::Current().random().NextRange(minInclusive, maxInclusive);
}
float Random::value() { return Engine::Current().random().NextFloat01(); }

}  // namespace engine
