#pragma once
// Scalar maths with the engine's rules: angles in degrees where the engine takes degrees,
// round-half-to-even rounding, a relative Approximately, and Sign(0) == 1.

#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159274f;
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 1.0f / Deg2Rad;
  // The smallest positive float (a denormal), as the engine's Mathf.Epsilon.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  // --- Thin wrappers --------------------------------------------------------------------
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Tan(float f) { return std::tan(f); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float power) { return std::exp(power); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }

  static constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
  // The engine's int Abs throws on int min; here it saturates to int max.
  static constexpr int Abs(int value) {
    return value >= 0 ? value : (value == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -value);
  }

  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  // Empty lists give 0, as the engine's params overloads do.
  static constexpr float Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values) m = v < m ? v : m;
    return m;
  }
  static constexpr int Min(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = v < m ? v : m;
    return m;
  }
  static constexpr float Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float m = *values.begin();
    for (float v : values) m = v > m ? v : m;
    return m;
  }
  static constexpr int Max(std::initializer_list<int> values) {
    if (values.size() == 0) return 0;
    int m = *values.begin();
    for (int v : values) m = v > m ? v : m;
    return m;
  }

  // 1 for zero and positive values, -1 for negative ones.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static constexpr float Clamp(float value, float min, float max) {
    return value < min ? min : (value > max ? max : value);
  }
  static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  // --- Rounding -------------------------------------------------------------------------
  // Round half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), independent of the FPU rounding mode.
  static float Round(float f);
  // NaN and values outside int's range give int min, as the engine's conversion does on x86/x64.
  static int RoundToInt(float f);
  static int FloorToInt(float f);
  static int CeilToInt(float f);

  // --- Interpolation --------------------------------------------------------------------
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  // Hermite 3t^2 - 2t^3 between from and to, t clamped.
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  static constexpr float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }

  // --- Angles (degrees) -----------------------------------------------------------------
  // t - floor(t / length) * length, clamped to [0, length].
  static float Repeat(float t, float length);
  // Bounces t between 0 and length.
  static float PingPong(float t, float length);
  // Shortest signed difference from current to target, in (-180, 180].
  static float DeltaAngle(float current, float target);
  // Lerp along the shortest way round; the result is not wrapped (LerpAngle(350, 10, 0.5) == 360).
  static float LerpAngle(float a, float b, float t);
  static float MoveTowardsAngle(float current, float target, float maxDelta);

  // --- Damping --------------------------------------------------------------------------
  // Critically damped spring towards target; never overshoots. deltaTime is explicit here:
  // the engine's overloads that read the frame time belong to the time layer.
  static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                          float deltaTime);
  static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                               float deltaTime);

  // --- Comparison -----------------------------------------------------------------------
  // |b - a| < max(1e-6 * max(|a|, |b|), Epsilon * 8).
  static constexpr bool Approximately(float a, float b) {
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }

  // --- Powers of two --------------------------------------------------------------------
  // Ties go up (3 -> 4, 6 -> 8). Values <= 0 give 0; values above 2^30 give 2^30.
  static int ClosestPowerOfTwo(int value);
  // The smallest power of two >= value. 0 and negatives give 0; values above 2^30 give 0.
  static int NextPowerOfTwo(int value);
  // As the engine: (v & (v - 1)) == 0, so 0 counts; negative values do not.
  static constexpr bool IsPowerOfTwo(int value) { return value >= 0 && (value & (value - 1)) == 0; }
};

}  // namespace engine
