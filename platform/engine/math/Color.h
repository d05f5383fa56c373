#pragma once
// An RGBA colour with float components (normally 0..1, HDR values allowed). == is approximate,
// as Vector4's. Converts implicitly to and from Vector4. A default Color is clear (0, 0, 0, 0).

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
  constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}  // NOLINT: implicit like the engine
  constexpr operator Vector4() const { return {r, g, b, a}; }            // NOLINT: implicit like the engine

  static const Color red;
  static const Color green;
  static const Color blue;
  static const Color white;
  static const Color black;
  static const Color yellow;  // (1, 0.92, 0.016, 1): bytes (255, 235, 4, 255)
  static const Color cyan;
  static const Color magenta;
  static const Color gray;
  static const Color grey;
  static const Color clear;

  // 0..3 are r, g, b, a; any other index logs an error (reads give 0, writes go nowhere).
  float operator[](int index) const;
  float& operator[](int index);

  // Perceived brightness: 0.299 r + 0.587 g + 0.114 b.
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

  static constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
  }
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }

  // Hue, saturation and value, each 0..1.
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
  // Alpha is 1. With hdr false the result is clamped to 0..1.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);

  // Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case; missing alpha is
  // opaque) or one of the engine's colour names (red, cyan, blue, darkblue, lightblue, purple,
  // yellow, lime, fuchsia, white, silver, grey, black, orange, brown, maroon, green, olive, navy,
  // teal, aqua, magenta; any case). Values come from bytes, so they are multiples of 1/255.
  // Returns false, leaving `color` untouched, for anything else.
  static bool TryParseHtmlString(std::string_view text, Color& color);
  // "RRGGBB" / "RRGGBBAA", upper case, no '#', from the colour's clamped, rounded bytes.
  static std::string ToHtmlStringRGB(const Color& color);
  static std::string ToHtmlStringRGBA(const Color& color);

  // "RGBA(r.rrr, g.ggg, b.bbb, a.aaa)", the engine's default formatting.
  std::string ToString() const;

  friend constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  friend constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
  }
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  friend constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator*(float d, const Color& x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
  friend constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
  constexpr Color& operator+=(const Color& o) { return *this = *this + o; }
  constexpr Color& operator-=(const Color& o) { return *this = *this - o; }
  constexpr Color& operator*=(const Color& o) { return *this = *this * o; }
  constexpr Color& operator*=(float d) { return *this = *this * d; }
  constexpr Color& operator/=(float d) { return *this = *this / d; }

  friend constexpr bool operator==(const Color& x, const Color& y) {
    return Vector4(x.r, x.g, x.b, x.a) == Vector4(y.r, y.g, y.b, y.a);
  }
};

inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92f, 0.016f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

// Full precision, for diagnostics and test failure messages.
std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace engine
