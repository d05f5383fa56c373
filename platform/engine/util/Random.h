#pragma once
// The engine's shared random generator (xorshift128), seeded by the engine so that tests are
// repeatable. Random::Range(int, int) excludes its maximum; the float form includes it.

#include <cstdint>

namespace engine {

class Random {
 public:
  struct State {
    uint32_t s0, s1, s2, s3;
  };

  explicit Random(uint32_t seed = 0) { Seed(seed); }
  void Seed(uint32_t seed);
  uint32_t NextUInt();
  // [0, 1]
  float NextFloat01();
  int NextRange(int minInclusive, int maxExclusive);
  float NextRange(float minInclusive, float maxInclusive);
  State GetState() const { return state_; }
  void SetState(const State& s) { state_ = s; }

  // ---- The engine's static facade over the running engine's generator ----
  static void InitState(int seed);
  static State state();
  static void SetStateStatic(const State& s);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();

 private:
  State state_{};
};

}  // namespace engine
