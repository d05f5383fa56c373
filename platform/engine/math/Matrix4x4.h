#pragma once
// A 4x4 transform matrix, stored column-major like the engine: the fields run m00, m10, m20,
// m30 (column 0), m01, ... and operator[](i) is element (i % 4, i / 4). mRC is row R, column C.
// Points are column vectors: (A * B).MultiplyPoint(p) applies B first.
// == compares the four columns with Vector4's approximate ==.
// A default-constructed Matrix4x4 is the identity (the engine's default struct is all zeros;
// use Matrix4x4::zero for that).

#include <iosfwd>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
  float m00 = 1.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
  float m01 = 0.0f, m11 = 1.0f, m21 = 0.0f, m31 = 0.0f;
  float m02 = 0.0f, m12 = 0.0f, m22 = 1.0f, m32 = 0.0f;
  float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 1.0f;

  constexpr Matrix4x4() = default;
  // From four columns.
  constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
      : m00(c0.x),
        m10(c0.y),
        m20(c0.z),
        m30(c0.w),
        m01(c1.x),
        m11(c1.y),
        m21(c1.z),
        m31(c1.w),
        m02(c2.x),
        m12(c2.y),
        m22(c2.z),
        m32(c2.w),
        m03(c3.x),
        m13(c3.y),
        m23(c3.z),
        m33(c3.w) {}

  static const Matrix4x4 identity;
  static const Matrix4x4 zero;

  // Element access; an index outside the matrix logs an error (reads give 0, writes go nowhere).
  float operator()(int row, int column) const;
  float& operator()(int row, int column);
  float operator[](int index) const;  // index = row + column * 4
  float& operator[](int index);

  Vector4 GetColumn(int index) const;
  Vector4 GetRow(int index) const;
  void SetColumn(int index, const Vector4& column);
  void SetRow(int index, const Vector4& row);
  // The translation column.
  constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }

  // Full projective transform of a point (divides by w).
  Vector3 MultiplyPoint(const Vector3& point) const;
  // Affine transform of a point: the bottom row is taken as (0, 0, 0, 1).
  constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
  }
  // The upper 3x3 only: directions ignore translation.
  constexpr Vector3 MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
  }

  // The zero matrix when this one is singular.
  Matrix4x4 inverse() const { return Inverse(*this); }
  Matrix4x4 transpose() const { return Transpose(*this); }
  float determinant() const { return Determinant(*this); }
  bool isIdentity() const;
  // The rotation of the upper 3x3 with its (positive) scale divided out.
  Quaternion rotation() const;

  void SetTRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    *this = TRS(position, rotation, scale);
  }

  // Translate * Rotate * Scale: scales first, then rotates, then moves.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& position);
  // Assumes a unit quaternion.
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& scale);
  // The engine's (OpenGL-style) projection: vertical fov in degrees, a view space looking down
  // -z, depth mapped to [-1, 1] from near to far.
  static Matrix4x4 Perspective(float fov, float aspect, float zNear, float zFar);
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // The transform that places an object at `from` looking at `to` (its forward along to - from,
  // its up as close to `up` as possible); the inverse of a camera's view matrix.
  static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
  static Matrix4x4 Inverse(const Matrix4x4& m);
  static Matrix4x4 Transpose(const Matrix4x4& m);
  static float Determinant(const Matrix4x4& m);

  // Four rows of five-decimal values separated by tabs, one row a line, as the engine prints.
  std::string ToString() const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend constexpr Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {
        m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
        m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
  }
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4::zero, Vector4::zero, Vector4::zero, Vector4::zero};

// Full precision, for diagnostics and test failure messages.
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

}  // namespace engine
