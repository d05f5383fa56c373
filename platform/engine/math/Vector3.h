#pragma once
// A 3D vector in the engine's left-handed, Y-up space: right = +x, up = +y, forward = +z.
// == is approximate: the difference's squared length is below 1e-5^2.
// Converts implicitly to and from Vector2 (z dropped / zero), as the engine does.

#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Vector3 {
  static constexpr float kEpsilon = 0.00001f;
  static constexpr float kEpsilonNormalSqrt = 1e-15f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector3(const Vector2& v) : x(v.x), y(v.y) {}  // NOLINT: implicit like the engine
  constexpr operator Vector2() const { return {x, y}; }    // NOLINT: implicit like the engine

  static const Vector3 zero;
  static const Vector3 one;
  static const Vector3 up;
  static const Vector3 down;
  static const Vector3 left;
  static const Vector3 right;
  static const Vector3 forward;
  static const Vector3 back;
  static const Vector3 positiveInfinity;
  static const Vector3 negativeInfinity;

  constexpr void Set(float newX, float newY, float newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }

  // 0..2 are x, y, z; any other index logs an error (reads give 0, writes go nowhere).
  float operator[](int index) const;
  float& operator[](int index);

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Unit vector, or zero when the length is not above kEpsilon.
  Vector3 normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }
  static Vector3 Normalize(const Vector3& v) {
    const float mag = v.magnitude();
    return mag > kEpsilon ? Vector3(v.x / mag, v.y / mag, v.z / mag) : Vector3();
  }

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Cross(right, up) == forward.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Magnitude(const Vector3& v) { return v.magnitude(); }
  static constexpr float SqrMagnitude(const Vector3& v) { return v.sqrMagnitude(); }
  static float Distance(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  constexpr void Scale(const Vector3& s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
  }
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // inDirection mirrored in the plane with normal inNormal (a unit vector).
  static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    const float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y,
            factor * inNormal.z + inDirection.z};
  }

  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
  // The part of vector along onNormal (any length); zero when onNormal is zero.
  static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
  // vector minus its part along planeNormal (any length); vector itself when the normal is zero.
  static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
  // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float Angle(const Vector3& from, const Vector3& to);
  // Angle(from, to), positive when turning from -> to is a positive rotation about axis in the
  // engine's left-handed sense (clockwise seen from the axis' tip): SignedAngle(forward, right, up)
  // == 90. The sign is + when axis is perpendicular to Cross(from, to).
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);

  // "(x.xx, y.yy, z.zz)", the engine's default formatting.
  std::string ToString() const;

  friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
  constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
  constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
  constexpr Vector3& operator*=(float d) { return *this = *this * d; }
  constexpr Vector3& operator/=(float d) { return *this = *this / d; }

  friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < kEpsilon * kEpsilon;
  }
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{Mathf::NegativeInfinity, Mathf::NegativeInfinity,
                                                   Mathf::NegativeInfinity};

// Full precision, for diagnostics and test failure messages.
std::ostream& operator<<(std::ostream& os, const Vector3& v);

}  // namespace engine
