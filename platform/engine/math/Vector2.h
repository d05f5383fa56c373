/*
 * Provides a small value type for 2D arithmetic, most of it inline and usable in constant
 * expressions. Operations that need a square root are not constexpr, and the longer ones are
 * defined in Vector2.cpp. Normalize, Scale and the subtraction operator each come in two forms,
 * told apart by their parameters. The in-place forms change the object, while the static and
 * friend forms return a new vector.
 */
#pragma once
// A 2D vector with the engine's API. == is approximate: the difference's squared length is
// below 1e-5^2. Converts to and from Vector3 (dropping / zeroing z) in Vector3.h.

#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
  // Serves both as the shortest length Normalize accepts and, squared, as the tolerance of ==.
  static constexpr float kEpsilon = 0.00001f;
  // Compared with the product of two lengths in Angle, not with a single length.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  // Only declared here, because the type is still incomplete inside its own body; the constexpr
  // definitions follow the struct.
  static const Vector2 zero;
  static const Vector2 one;
  static const Vector2 up;
  static const Vector2 down;
  static const Vector2 left;
  static const Vector2 right;
  static const Vector2 positiveInfinity;
  static const Vector2 negativeInfinity;

  constexpr void Set(float newX, float newY) {
    x = newX;
    y = newY;
  }

  // 0 is x, 1 is y; any other index logs an error (reads give 0, writes go nowhere).
  float operator[](int index) const;
  // Must return a real reference even for a bad index, so such writes land in a per-thread scratch
  // float.
  float& operator[](int index);

  // Enough for comparing lengths without a square root, provided the other side is squared too.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector, or zero when the length is not above kEpsilon.
  Vector2 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  static Vector2 Normalize(const Vector2& v) {
    const float mag = v.magnitude();
    // The test comes before the division, so a zero vector never divides by zero. A NaN length
    // fails the comparison and also gives zero.
    return mag > kEpsilon ? Vector2(v.x / mag, v.y / mag) : Vector2();
  }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  constexpr void Scale(const Vector2& s) {
    x *= s.x;
    y *= s.y;
  }
  // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // Extrapolates when t is outside 0 to 1: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // The vector rotated 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  // inNormal must have unit length, or the result is scaled wrongly. For (1, -1) and normal (0, 1)
  // the dot product is -1 and factor is 2, giving (1, 1).
  static constexpr Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    const float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
  }

  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
  // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float Angle(const Vector2& from, const Vector2& to);
  // Positive when to is counter-clockwise from from.
  static float SignedAngle(const Vector2& from, const Vector2& to);
  // target is taken by value because the function moves its own copy. currentVelocity is read and
  // updated, so pass the same variable on each step.
  static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);

  // "(x.xx, y.yy)", the engine's default formatting.
  std::string ToString() const;

  friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
  // Multiplies component by component; use Dot for the scalar product.
  friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  // Nothing guards the divisor: a zero component gives infinity or NaN on that axis.
  friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
  friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
  constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
  constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
  constexpr Vector2& operator*=(float d) { return *this = *this * d; }
  constexpr Vector2& operator/=(float d) { return *this = *this / d; }

  // Not transitive: x values 0 and 0.000008 match, as do 0.000008 and 0.000016, but 0 and 0.000016
  // do not.
  friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy < kEpsilon * kEpsilon;
  }
};

// Being inline constexpr, these constants have one definition across all including files and are
// ready before any dynamic initialisation runs.
inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// Full precision, for diagnostics and test failure messages.
std::ostream& operator<<(std::ostream& os, const Vector2& v);

}  // namespace engine
