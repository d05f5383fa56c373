#pragma once
// A rotation as a unit quaternion (x, y, z, w), with the engine's conventions:
// - left-handed, Y up: AngleAxis(90, up) * forward == right, Euler(90, 0, 0) * forward == down;
// - Euler angles in degrees, applied Z, then X, then Y:
//   Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward);
// - eulerAngles() reads back in [0, 360), with x in [0, 90] or [270, 360);
// - a == b when Dot(a, b) > 1 - 1e-6 (so q and -q, the same rotation, compare unequal; use
//   Angle() to compare rotations regardless of sign).
// A default-constructed Quaternion is the identity (the engine's default struct is all zeros,
// which is no rotation at all).

#include <iosfwd>
#include <string>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
  static constexpr float kEpsilon = 0.000001f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static const Quaternion identity;

  constexpr void Set(float newX, float newY, float newZ, float newW) {
    x = newX;
    y = newY;
    z = newZ;
    w = newW;
  }

  // 0..3 are x, y, z, w; any other index logs an error (reads give 0, writes go nowhere).
  float operator[](int index) const;
  float& operator[](int index);

  // --- Construction ---------------------------------------------------------------------
  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
  // Rotation of angle degrees about axis (normalised here); identity for a zero axis.
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  // The rotation whose forward is `forward` and whose up is as close to `upwards` as possible.
  // Zero forward logs "Look rotation viewing vector is zero" and gives identity; forward
  // parallel to upwards (or zero upwards) gives FromToRotation(Vector3::forward, forward).
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
  // The shortest rotation taking direction from to direction to; identity when either is zero.
  // Opposite directions turn 180 degrees about an axis chosen from `from`'s smallest component.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // The rotation whose local right, up and forward axes are the given orthonormal vectors.
  static Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward);

  void SetEulerAngles(const Vector3& euler) { *this = Euler(euler); }
  void SetLookRotation(const Vector3& view, const Vector3& up = Vector3::up) { *this = LookRotation(view, up); }
  void SetFromToRotation(const Vector3& from, const Vector3& to) { *this = FromToRotation(from, to); }

  // --- Reading back ---------------------------------------------------------------------
  // Z-X-Y Euler angles in [0, 360). At the poles (x = 90 or 270, where only y - z or y + z is
  // determined) the whole turn is put in y and z is 0.
  Vector3 eulerAngles() const;
  // Angle in degrees in [0, 360] and unit axis; identity gives 0 about (1, 0, 0).
  void ToAngleAxis(float& angle, Vector3& axis) const;

  // --- Algebra --------------------------------------------------------------------------
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The conjugate: the inverse of a unit quaternion.
  static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
  // Angle in degrees between two rotations, whatever their signs; 0 when they compare equal.
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Unit length; identity when the length is (nearly) zero.
  static Quaternion Normalize(const Quaternion& q);
  void Normalize() { *this = Normalize(*this); }
  Quaternion normalized() const { return Normalize(*this); }

  // --- Interpolation (shortest way round) -------------------------------------------------
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to [0, 1]
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear interpolation: faster, not constant speed.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to [0, 1]
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // From `from` towards `to` by at most maxDegreesDelta; negative values turn away.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

  // "(x.xxxxx, y.yyyyy, z.zzzzz, w.wwwww)", the engine's default formatting.
  std::string ToString() const;

  // Applies rhs first, then lhs.
  friend constexpr Quaternion operator*(const Quaternion& lhs, const Quaternion& rhs) {
    return {lhs.w * rhs.x + lhs.x * rhs.w + lhs.y * rhs.z - lhs.z * rhs.y,
            lhs.w * rhs.y + lhs.y * rhs.w + lhs.z * rhs.x - lhs.x * rhs.z,
            lhs.w * rhs.z + lhs.z * rhs.w + lhs.x * rhs.y - lhs.y * rhs.x,
            lhs.w * rhs.w - lhs.x * rhs.x - lhs.y * rhs.y - lhs.z * rhs.z};
  }
  constexpr Quaternion& operator*=(const Quaternion& rhs) { return *this = *this * rhs; }

  // Rotates a point or direction.
  friend constexpr Vector3 operator*(const Quaternion& q, const Vector3& p) {
    const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
  }

  friend constexpr bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 1.0f - kEpsilon; }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Full precision, for diagnostics and test failure messages.
std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace engine
