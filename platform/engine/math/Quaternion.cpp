#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Rotation work is done in double and rounded once at the end.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

struct D3 {
  double x, y, z;
};

D3 ToD3(const Vector3& v) { return {v.x, v.y, v.z}; }
double Dot(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 Cross(const D3& a, const D3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(const D3& v) { return std::sqrt(Dot(v, v)); }
D3 Scaled(const D3& v, double s) { return {v.x * s, v.y * s, v.z * s}; }

// m[row][column] of a rotation matrix; columns are the images of right, up and forward.
using Matrix3 = double[3][3];

// Shoemake's conversion: w from the trace when it is positive, otherwise from the largest
// diagonal entry, whose component comes out positive.
Quaternion MatrixToQuaternion(const Matrix3& m) {
  double q[4];  // x, y, z, w
  const double trace = m[0][0] + m[1][1] + m[2][2];
  if (trace > 0.0) {
    double root = std::sqrt(trace + 1.0);
    q[3] = 0.5 * root;
    root = 0.5 / root;
    q[0] = (m[2][1] - m[1][2]) * root;
    q[1] = (m[0][2] - m[2][0]) * root;
    q[2] = (m[1][0] - m[0][1]) * root;
  } else {
    static constexpr int kNext[3] = {1, 2, 0};
    int i = 0;
    if (m[1][1] > m[0][0]) i = 1;
    if (m[2][2] > m[i][i]) i = 2;
    const int j = kNext[i];
    const int k = kNext[j];
    double root = std::sqrt(std::max(0.0, m[i][i] - m[j][j] - m[k][k] + 1.0));
    if (root < 1e-12) return Quaternion::identity;  // not a rotation matrix
    q[i] = 0.5 * root;
    root = 0.5 / root;
    q[3] = (m[k][j] - m[j][k]) * root;
    q[j] = (m[j][i] + m[i][j]) * root;
    q[k] = (m[k][i] + m[i][k]) * root;
  }
  const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  if (!(length > 0.0)) return Quaternion::identity;
  return {static_cast<float>(q[0] / length), static_cast<float>(q[1] / length), static_cast<float>(q[2] / length),
          static_cast<float>(q[3] / length)};
}

// Möller and Hughes, "Efficiently building a matrix to rotate one vector to another".
// from and to are unit vectors.
Quaternion FromToUnit(const D3& from, const D3& to) {
  Matrix3 m;
  const double e = Dot(from, to);
  if (std::fabs(e) > 1.0 - 1e-6) {
    // Nearly parallel or opposite: compose two reflections through the coordinate axis that is
    // most nearly perpendicular to from.
    D3 axis{0.0, 0.0, 0.0};
    const double ax = std::fabs(from.x), ay = std::fabs(from.y), az = std::fabs(from.z);
    if (ax < ay) {
      if (ax < az)
        axis.x = 1.0;
      else
        axis.z = 1.0;
    } else {
      if (ay < az)
        axis.y = 1.0;
      else
        axis.z = 1.0;
    }
    const D3 u{axis.x - from.x, axis.y - from.y, axis.z - from.z};
    const D3 v{axis.x - to.x, axis.y - to.y, axis.z - to.z};
    const double c1 = 2.0 / Dot(u, u);
    const double c2 = 2.0 / Dot(v, v);
    const double c3 = c1 * c2 * Dot(u, v);
    const double uu[3] = {u.x, u.y, u.z};
    const double vv[3] = {v.x, v.y, v.z};
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) {
        m[i][j] = -c1 * uu[i] * uu[j] - c2 * vv[i] * vv[j] + c3 * vv[i] * uu[j];
      }
      m[i][i] += 1.0;
    }
  } else {
    const D3 v = Cross(from, to);
    const double h = 1.0 / (1.0 + e);
    m[0][0] = e + h * v.x * v.x;
    m[0][1] = h * v.x * v.y - v.z;
    m[0][2] = h * v.x * v.z + v.y;
    m[1][0] = h * v.x * v.y + v.z;
    m[1][1] = e + h * v.y * v.y;
    m[1][2] = h * v.y * v.z - v.x;
    m[2][0] = h * v.x * v.z - v.y;
    m[2][1] = h * v.y * v.z + v.x;
    m[2][2] = e + h * v.z * v.z;
  }
  return MatrixToQuaternion(m);
}

// The engine keeps angles read back from rotations in [0, 2pi), but lets values within 0.0001
// rad of 0 or 2pi read as 0 instead of wrapping round to ~360.
float MakePositiveDegrees(double radians) {
  constexpr double kFlip = 0.0001;
  if (radians < -kFlip) {
    radians += 2.0 * kPi;
  } else if (radians > 2.0 * kPi - kFlip) {
    radians -= 2.0 * kPi;
  }
  if (radians < 0.0) radians = 0.0;
  float degrees = static_cast<float>(radians * kRadToDeg);
  if (degrees >= 360.0f) degrees = 0.0f;
  return degrees;
}

}  // namespace

float Quaternion::operator[](int index) const {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: Log::Error("Invalid Quaternion index " + std::to_string(index)); return 0.0f;
  }
}

float& Quaternion::operator[](int index) {
  switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    case 3: return w;
    default: {
      Log::Error("Invalid Quaternion index " + std::to_string(index));
      static thread_local float scratch;
      scratch = 0.0f;
      return scratch;
    }
  }
}

Quaternion Quaternion::Euler(float x, float y, float z) {
  // qy * qx * qz, multiplied out.
  const double hx = x * kDegToRad * 0.5, hy = y * kDegToRad * 0.5, hz = z * kDegToRad * 0.5;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  const D3 a = ToD3(axis);
  const double length = Length(a);
  if (length < 1e-12) return identity;
  const double half = angle * kDegToRad * 0.5;
  const double s = std::sin(half) / length;
  return {static_cast<float>(a.x * s), static_cast<float>(a.y * s), static_cast<float>(a.z * s),
          static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  D3 z = ToD3(forward);
  const double zLength = Length(z);
  if (zLength < Vector3::kEpsilon) {
    Log::Info("Look rotation viewing vector is zero");
    return identity;
  }
  z = Scaled(z, 1.0 / zLength);
  D3 x = Cross(ToD3(upwards), z);
  const double xLength = Length(x);
  if (xLength < Vector3::kEpsilon) return FromToUnit({0.0, 0.0, 1.0}, z);
  x = Scaled(x, 1.0 / xLength);
  const D3 y = Cross(z, x);
  const Matrix3 m = {{x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z}};
  return MatrixToQuaternion(m);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  const D3 f = ToD3(from), t = ToD3(to);
  const double fLength = Length(f), tLength = Length(t);
  if (fLength < 1e-12 || tLength < 1e-12) return identity;
  return FromToUnit(Scaled(f, 1.0 / fLength), Scaled(t, 1.0 / tLength));
}

Quaternion Quaternion::FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
  const Matrix3 m = {{right.x, up.x, forward.x}, {right.y, up.y, forward.y}, {right.z, up.z, forward.z}};
  return MatrixToQuaternion(m);
}

Vector3 Quaternion::eulerAngles() const {
  double qx = x, qy = y, qz = z, qw = w;
  const double length = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  if (!(length > 0.0)) return Vector3();
  qx /= length;
  qy /= length;
  qz /= length;
  qw /= length;

  // The rotation matrix R = Ry * Rx * Rz has
  //   m12 = -sin(x), m02 = sin(y) cos(x), m22 = cos(y) cos(x), m10 = cos(x) sin(z), m11 = cos(x) cos(z).
  const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
  const double m01 = 2.0 * (qx * qy - qw * qz);
  const double m02 = 2.0 * (qx * qz + qw * qy);
  const double m10 = 2.0 * (qx * qy + qw * qz);
  const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
  const double m12 = 2.0 * (qy * qz - qw * qx);
  const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

  // Within ~0.006 degrees of a pole cos(x) is below 1e-4 and y and z taken separately would be
  // mostly float noise, so the pole rule applies there; elsewhere x = atan2(sin, cos) stays
  // accurate right up to it (asin would not).
  const double cosX = std::hypot(m10, m11);
  double ex, ey, ez;
  if (cosX > 1e-4) {
    ex = std::atan2(-m12, cosX);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else if (m12 < 0.0) {
    // x = +90: the matrix only knows y - z, = atan2(m01, m00); put it all in y.
    ex = kPi * 0.5;
    ey = std::atan2(m01, m00);
    ez = 0.0;
  } else {
    // x = -90: only y + z, = atan2(-m01, m00).
    ex = -kPi * 0.5;
    ey = std::atan2(-m01, m00);
    ez = 0.0;
  }
  return {MakePositiveDegrees(ex), MakePositiveDegrees(ey), MakePositiveDegrees(ez)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
  const Quaternion q = Normalize(*this);
  const double s =
      std::sqrt(static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y + static_cast<double>(q.z) * q.z);
  angle = static_cast<float>(2.0 * std::atan2(s, static_cast<double>(q.w)) * kRadToDeg);
  if (s < 1e-9) {
    axis = Vector3::right;
    return;
  }
  axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // As the engine, rotations that compare equal are 0 apart (so differences below ~0.16 degrees
  // read as 0).
  const float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  if (dot > 1.0f - kEpsilon) return 0.0f;
  return static_cast<float>(std::acos(static_cast<double>(dot)) * 2.0 * kRadToDeg);
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  const double length = std::sqrt(static_cast<double>(Dot(q, q)));
  if (length < Mathf::Epsilon) return identity;
  return {static_cast<float>(q.x / length), static_cast<float>(q.y / length), static_cast<float>(q.z / length),
          static_cast<float>(q.w / length)};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  double bx = b.x, by = b.y, bz = b.z, bw = b.w;
  double dot = static_cast<double>(a.x) * bx + a.y * by + a.z * bz + a.w * bw;
  if (dot < 0.0) {  // the shortest way round
    bx = -bx;
    by = -by;
    bz = -bz;
    bw = -bw;
    dot = -dot;
  }
  double wa, wb;
  if (dot > 0.9995) {
    // Nearly the same rotation: the sines vanish, so interpolate linearly and normalise.
    wa = 1.0 - t;
    wb = t;
  } else {
    const double theta = std::acos(std::min(dot, 1.0));
    const double sinTheta = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  return Normalize(Quaternion(static_cast<float>(wa * a.x + wb * bx), static_cast<float>(wa * a.y + wb * by),
                              static_cast<float>(wa * a.z + wb * bz), static_cast<float>(wa * a.w + wb * bw)));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float wa = 1.0f - t;
  const float wb = t * sign;
  return Normalize(Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::string Quaternion::ToString() const {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
  return buffer;
}

std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "(%.9g, %.9g, %.9g, %.9g)", q.x, q.y, q.z, q.w);
  return os << buffer;
}

}  // namespace engine
