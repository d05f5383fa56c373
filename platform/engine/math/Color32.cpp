/*
 * Converts float colours to bytes and blends byte colours. The two reduce floats differently:
 * conversion rounds, while blending truncates. Lerp only clamps t and leaves the work to
 * LerpUnclamped.
 */
#include "engine/math/Color32.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Clamped to 0..1, times 255, rounded half to even; NaN gives 0.
uint8_t ToByte(float value) {
  if (std::isnan(value)) return 0;
  return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(value) * 255.0f));
}

// Truncated towards zero and kept within 0..255.
uint8_t TruncateToByte(float value) {
  // The negated test also catches NaN; with the next check it keeps the cast in range.
  if (!(value > 0.0f)) return 0;
  if (value >= 255.0f) return 255;
  return static_cast<uint8_t>(value);
}

}  // namespace

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

Color32 Color32::LerpUnclamped(const Color32& x, const Color32& y, float t) {
  auto channel = [t](uint8_t from, uint8_t to) {
    // The difference is taken as int, so falling channels work: 200 to 100 at t = 0.25 gives 175,
    // and at t = 3 the -100 is cut to 0.
    return TruncateToByte(static_cast<float>(from) + static_cast<float>(to - from) * t);
  };
  return {channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), channel(x.a, y.a)};
}

std::string Color32::ToString() const {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "RGBA(%d, %d, %d, %d)", r, g, b, a);
  return buffer;
}

std::ostream& operator<<(std::ostream& os, const Color32& c) { return os << c.ToString(); }

}  // namespace engine
