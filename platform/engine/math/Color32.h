#pragma once
// An RGBA colour with byte components. Converts implicitly to and from Color: to bytes by
// clamping to 0..1 and rounding x * 255 half to even (0.5 -> 128), back by dividing by 255.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/math/Color.h"

namespace engine {

struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  Color32(const Color& c);            // NOLINT: implicit like the engine
  constexpr operator Color() const {  // NOLINT: implicit like the engine
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  // Component-wise, t clamped to 0..1, each result truncated to a byte as the engine does.
  static Color32 Lerp(const Color32& x, const Color32& y, float t);
  static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t);

  // "RGBA(r, g, b, a)", the engine's default formatting.
  std::string ToString() const;

  friend constexpr bool operator==(const Color32& x, const Color32& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
};

std::ostream& operator<<(std::ostream& os, const Color32& c);

}  // namespace engine
