/*
 * Implements element access, builders, products and inversion for a 4x4 float matrix around one
 * table of member pointers, kFields, which maps the flat index row + column * 4 to a named field.
 * Indexed code goes through that table or the At helpers, while the builders write the named
 * fields directly. Inverse and Determinant widen the fields to double, share one cofactor
 * expansion and round to float at the end. Rotations cross to Quaternion both ways: Rotate expands
 * one into the upper 3x3, and rotation() rebuilds one from normalised columns. Bad indices are
 * logged and answered with a fallback value, whereas a singular matrix quietly inverts to zero.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/log/Log.h"

namespace engine {

namespace {

// The fields in storage order, so element i is this->*kFields[i].
constexpr float Matrix4x4::*kFields[16] = {
    &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11,
    &Matrix4x4::m21, &Matrix4x4::m31, &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
    &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33,
};

// Does no range check, so callers must validate first or loop over 0..3. At(m, 1, 3) reads
// kFields[13], which is m13.
float At(const Matrix4x4& m, int row, int column) { return m.*kFields[row + column * 4]; }
float& At(Matrix4x4& m, int row, int column) { return m.*kFields[row + column * 4]; }

// Gives the non-const operators something to refer to when the index is bad. It is cleared on each
// call so an earlier stray write is not read back, and is thread_local so threads do not race on
// it. Two references obtained on one thread are the same float.
float& Scratch() {
  static thread_local float scratch;
  scratch = 0.0f;
  return scratch;
}

// Widening first keeps the four-factor products of the determinant in range: (1e38)^4 is 1e152,
// far beyond float but well within double.
void ToDoubles(const Matrix4x4& m, double out[16]) {
  for (int i = 0; i < 16; ++i) out[i] = m.*kFields[i];
}

// Cofactors of a 4x4 matrix held as 16 values; storage order does not matter because
// inverse(transpose(M)) == transpose(inverse(M)). Returns the determinant.
double Cofactors(const double m[16], double inv[16]) {
  // The entries are signed 3x3 minors already in transposed position, so dividing by the
  // determinant gives the inverse with no further transpose. For diag(2, 3, 4, 1), inv[0] is 3 * 4
  // * 1 = 12 and the determinant is 2 * 12 = 24, giving 12 / 24 = 0.5.
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] -
           m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] +
           m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] -
           m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] +
            m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
            m[8] * m[2] * m[5];
  // Expands along m[0..3], reusing four cofactors, so this must follow the assignments above.
  return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

// Row and column are tested separately because a bad pair can still give a flat index in range:
// (4, 0) would land on element 4, which is m01.
bool ValidIndex(int row, int column) { return row >= 0 && row < 4 && column >= 0 && column < 4; }

}  // namespace

float Matrix4x4::operator()(int row, int column) const {
  if (!ValidIndex(row, column)) {
    Log::Error("Invalid Matrix4x4 index (" + std::to_string(row) + ", " + std::to_string(column) + ")");
    return 0.0f;
  }
  return At(*this, row, column);
}

float& Matrix4x4::operator()(int row, int column) {
  if (!ValidIndex(row, column)) {
    Log::Error("Invalid Matrix4x4 index (" + std::to_string(row) + ", " + std::to_string(column) + ")");
    return Scratch();
  }
  return At(*this, row, column);
}

float Matrix4x4::operator[](int index) const {
  if (index < 0 || index >= 16) {
    Log::Error("Invalid Matrix4x4 index " + std::to_string(index));
    return 0.0f;
  }
  return this->*kFields[index];
}

float& Matrix4x4::operator[](int index) {
  if (index < 0 || index >= 16) {
    Log::Error("Invalid Matrix4x4 index " + std::to_string(index));
    return Scratch();
  }
  return this->*kFields[index];
}

Vector4 Matrix4x4::GetColumn(int index) const {
  if (index < 0 || index >= 4) {
    Log::Error("Invalid Matrix4x4 column " + std::to_string(index));
    return Vector4();
  }
  return {At(*this, 0, index), At(*this, 1, index), At(*this, 2, index), At(*this, 3, index)};
}

Vector4 Matrix4x4::GetRow(int index) const {
  if (index < 0 || index >= 4) {
    Log::Error("Invalid Matrix4x4 row " + std::to_string(index));
    return Vector4();
  }
  return {At(*this, index, 0), At(*this, index, 1), At(*this, index, 2), At(*this, index, 3)};
}

void Matrix4x4::SetColumn(int index, const Vector4& column) {
  if (index < 0 || index >= 4) {
    Log::Error("Invalid Matrix4x4 column " + std::to_string(index));
    return;
  }
  At(*this, 0, index) = column.x;
  At(*this, 1, index) = column.y;
  At(*this, 2, index) = column.z;
  At(*this, 3, index) = column.w;
}

void Matrix4x4::SetRow(int index, const Vector4& row) {
  if (index < 0 || index >= 4) {
    Log::Error("Invalid Matrix4x4 row " + std::to_string(index));
    return;
  }
  At(*this, index, 0) = row.x;
  At(*this, index, 1) = row.y;
  At(*this, index, 2) = row.z;
  At(*this, index, 3) = row.w;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Vector3 v{m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
                  m20 * p.x + m21 * p.y + m22 * p.z + m23};
  // With a bottom row of (0, 0, 0, 1) w is 1 and the result matches MultiplyPoint3x4; with a
  // Perspective matrix w is -p.z.
  const float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
  return v * (1.0f / w);
}

// Compares exactly, unlike operator==, so a matrix with slight rounding error can equal identity
// under == and still return false here.
bool Matrix4x4::isIdentity() const {
  for (auto field : kFields) {
    if (this->*field != identity.*field) return false;
  }
  return true;
}

// Lengths carry no sign, so normalising removes the size of the scale but leaves a mirrored axis
// mirrored. Translation and the bottom row are not read.
Quaternion Matrix4x4::rotation() const {
  const Vector3 right = Vector3(m00, m10, m20).normalized();
  const Vector3 up = Vector3(m01, m11, m21).normalized();
  const Vector3 forward = Vector3(m02, m12, m22).normalized();
  return Quaternion::FromBasis(right, up, forward);
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  // Scaling column c by scale component c equals Rotate * Scale without a full product. The
  // position is stored unscaled: with no rotation, scale (2, 1, 1) and position (5, 0, 0) take (1,
  // 0, 0) to (7, 0, 0).
  Matrix4x4 m = Rotate(rotation);
  m.m00 *= scale.x;
  m.m10 *= scale.x;
  m.m20 *= scale.x;
  m.m01 *= scale.y;
  m.m11 *= scale.y;
  m.m21 *= scale.y;
  m.m02 *= scale.z;
  m.m12 *= scale.z;
  m.m22 *= scale.z;
  m.m03 = position.x;
  m.m13 = position.y;
  m.m23 = position.z;
  return m;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& position) {
  Matrix4x4 m;
  m.m03 = position.x;
  m.m13 = position.y;
  m.m23 = position.z;
  return m;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  // The same terms as Quaternion * Vector3: column c is q applied to axis c.
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  // For 90 degrees about y, q is about (0, 0.7071, 0, 0.7071), so yy and wy are 1: m00 and m22
  // become 0, m02 becomes 1 and m20 becomes -1, which sends +z to +x.
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  Matrix4x4 m;
  m.m00 = 1.0f - (yy + zz);
  m.m10 = xy + wz;
  m.m20 = xz - wy;
  m.m01 = xy - wz;
  m.m11 = 1.0f - (xx + zz);
  m.m21 = yz + wx;
  m.m02 = xz + wy;
  m.m12 = yz - wx;
  m.m22 = 1.0f - (xx + yy);
  return m;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& scale) {
  Matrix4x4 m;
  m.m00 = scale.x;
  m.m11 = scale.y;
  m.m22 = scale.z;
  return m;
}

Matrix4x4 Matrix4x4::Perspective(float fov, float aspect, float zNear, float zFar) {
  // The angle is halved because fov spans both sides of the view axis; 90 degrees gives 1 /
  // tan(45) = 1.
  const double cotangent = 1.0 / std::tan(fov * (3.14159265358979323846 / 180.0) * 0.5);
  const double deltaZ = static_cast<double>(zNear) - zFar;
  // Starts from zero rather than identity because m33 must be 0: w then comes from m32 alone as
  // -z. With near 1 and far 3, m22 is -2 and m23 is -3, so z = -1 gives -1 / 1 = -1 and z = -3
  // gives 3 / 3 = 1.
  Matrix4x4 m = zero;
  m.m00 = static_cast<float>(cotangent / aspect);
  m.m11 = static_cast<float>(cotangent);
  m.m22 = static_cast<float>((static_cast<double>(zFar) + zNear) / deltaZ);
  m.m23 = static_cast<float>(2.0 * zNear * zFar / deltaZ);
  m.m32 = -1.0f;
  return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  Matrix4x4 m;
  // Each axis is scaled to a width of 2 and then shifted to centre on 0. For left 0 and right 10,
  // m00 is 0.2 and m03 is -1, so x = 10 maps to 1. The bottom row stays that of the identity, so w
  // remains 1.
  m.m00 = 2.0f / (right - left);
  m.m11 = 2.0f / (top - bottom);
  m.m22 = -2.0f / (zFar - zNear);
  m.m03 = -(right + left) / (right - left);
  m.m13 = -(top + bottom) / (top - bottom);
  m.m23 = -(zFar + zNear) / (zFar - zNear);
  return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
  // If the two points nearly coincide, LookRotation logs and returns identity, and the result is a
  // plain translation to from.
  Matrix4x4 m = Rotate(Quaternion::LookRotation(to - from, up));
  m.m03 = from.x;
  m.m13 = from.y;
  m.m23 = from.z;
  return m;
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& m) {
  double a[16], inv[16];
  ToDoubles(m, a);
  const double det = Cofactors(a, inv);
  // A NaN element also ends here, since every element enters the expansion and NaN survives
  // multiplication by zero.
  if (det == 0.0 || !std::isfinite(det)) return zero;
  Matrix4x4 result;
  for (int i = 0; i < 16; ++i) {
    const double value = inv[i] / det;
    // Leaving at the first non-finite element means a partly filled result is never returned.
    if (!std::isfinite(value)) return zero;
    result.*kFields[i] = static_cast<float>(value);
  }
  return result;
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& m) {
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) At(result, row, column) = At(m, column, row);
  }
  return result;
}

float Matrix4x4::Determinant(const Matrix4x4& m) {
  double a[16], inv[16];
  ToDoubles(m, a);
  // Rounding can turn a tiny determinant into 0 although Inverse succeeds: a uniform scale of
  // 1e-16 has determinant 1e-48, below float's range but not double's.
  return static_cast<float>(Cofactors(a, inv));
}

std::string Matrix4x4::ToString() const {
  std::string out;
  // The longest %.5f float takes 46 characters (sign, 39 digits, point, 5 decimals), so a row
  // needs at most 4 * 46 + 4 = 188 plus the terminator.
  char buffer[256];
  for (int row = 0; row < 4; ++row) {
    std::snprintf(buffer, sizeof buffer, "%.5f\t%.5f\t%.5f\t%.5f\n", At(*this, row, 0), At(*this, row, 1),
                  At(*this, row, 2), At(*this, row, 3));
    out += buffer;
  }
  return out;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  // Filling a separate matrix keeps both operands intact while they are still being read, so a = a
  // * b works.
  Matrix4x4 result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      At(result, row, column) = At(a, row, 0) * At(b, 0, column) + At(a, row, 1) * At(b, 1, column) +
                                At(a, row, 2) * At(b, 2, column) + At(a, row, 3) * At(b, 3, column);
    }
  }
  return result;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
  for (int column = 0; column < 4; ++column) {
    if (!(a.GetColumn(column) == b.GetColumn(column))) return false;
  }
  return true;
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
  char buffer[256];
  for (int row = 0; row < 4; ++row) {
    // Nine significant digits are enough to recover a float exactly. Rows are separated by a
    // space, keeping the matrix on one line.
    std::snprintf(buffer, sizeof buffer, "%s[%.9g, %.9g, %.9g, %.9g]", row == 0 ? "" : " ", At(m, row, 0),
                  At(m, row, 1), At(m, row, 2), At(m, row, 3));
    os << buffer;
  }
  return os;
}

}  // namespace engine
