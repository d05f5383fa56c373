#pragma once
// A 4D vector (matrix columns and rows, homogeneous points). == is approximate: the difference's
// squared length is below 1e-5^2. Converts implicitly to and from Vector3 and Vector2
// (missing components are zero), as the engine does.

#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  static constexpr float kEpsilon = 0.00001f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}  // NOLINT: implicit like the engine
  constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}          // NOLINT: implicit like the engine
  constexpr operator Vector3() const { return {x, y, z}; }         // NOLINT: implicit like the engine
  constexpr operator Vector2() const { return {x, y}; }            // NOLINT: implicit like the engine

  static const Vector4 zero;
  static const Vector4 one;
  static const Vector4 positiveInfinity;
  static const Vector4 negativeInfinity;

  constexpr void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }

  // 0..3 are x, y, z, w; any other index logs an error (reads give 0, writes go nowhere).
  float operator[](int index) const;
  float& operator[](int index);

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector, or zero when the length is not above kEpsilon.
  Vector4 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  static Vector4 Normalize(const Vector4& v) {
    const float mag = v.magnitude();
    return mag > kEpsilon ? Vector4(v.x / mag, v.y / mag, v.z / mag, v.w / mag) : Vector4();
  }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b) {
    return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
  }
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  constexpr void Scale(const Vector4& s) { *this = Scale(*this, s); }
  static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
  // The part of a along b; zero when b is zero.
  static Vector4 Project(const Vector4& a, const Vector4& b);

  // "(x.xx, y.yy, z.zz, w.ww)", the engine's default formatting.
  std::string ToString() const;

  friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
  friend constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
  constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
  constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
  constexpr Vector4& operator*=(float d) { return *this = *this * d; }
  constexpr Vector4& operator/=(float d) { return *this = *this / d; }

  friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
    const Vector4 d = a - b;
    return Dot(d, d) < kEpsilon * kEpsilon;
  }
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity, Mathf::NegativeInfinity};

// Full precision, for diagnostics and test failure messages.
std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace engine
