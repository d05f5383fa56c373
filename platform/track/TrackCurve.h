#pragma once
// The curve of one track piece, in the piece's own space: it starts at the origin heading
// forward (+z) and ends at the piece's relative end pose. A cubic Bézier whose handles leave
// the start along forward and reach the end along the end's forward, each as long as its
// strength times the chord; a straight piece (both handles on the chord, or the linear type)
// measures its chord exactly. Everything is evaluated in double.
//
// A fraction is the curve's parameter in 0..1. A distance is arc length from the start; the
// curve keeps a table that maps one onto the other.

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace track {

using engine::Quaternion;
using engine::Vector3;

enum class TrackCurveType { Bezier = 0, Linear = 1 };

struct Vec3d {
  double x = 0.0, y = 0.0, z = 0.0;

  constexpr Vec3d() = default;
  constexpr Vec3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  explicit constexpr Vec3d(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
  Vector3 ToFloat() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
  friend constexpr Vec3d operator+(const Vec3d& a, const Vec3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3d operator-(const Vec3d& a, const Vec3d& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3d operator*(const Vec3d& a, double d) { return {a.x * d, a.y * d, a.z * d}; }
  static constexpr double Dot(const Vec3d& a, const Vec3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3d Cross(const Vec3d& a, const Vec3d& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  double Length() const;
};

// A unit quaternion rotating a double vector (same conventions as engine::Quaternion).
Vec3d Rotate(const Quaternion& q, const Vec3d& v);

class TrackCurve {
 public:
  static constexpr int kSegments = 32;

  // Rebuilds the curve for an end pose relative to the start.
  void Build(const Vector3& endPosition, const Quaternion& endRotation, float startStrength, float endStrength,
             TrackCurveType type);

  double length() const { return length_; }
  bool straight() const { return straight_; }

  Vec3d PointAt(double fraction) const;
  // The unit tangent (direction of travel); the chord's direction where the curve stalls.
  Vec3d TangentAt(double fraction) const;
  // The piece-space rotation at a fraction: forward along the tangent, up turning from the
  // start's up to the end's.
  Quaternion RotationAt(double fraction) const;
  // The fraction nearest a point in piece space, in 0..1.
  double NearestFraction(const Vec3d& point) const;
  double DistanceAt(double fraction) const;
  double FractionAtDistance(double distance) const;
  // The box that holds the curve, in piece space.
  void LocalBounds(Vec3d& min, Vec3d& max) const;

 private:
  std::array<Vec3d, 4> p_{};
  // The same cubic as a t^3 + b t^2 + c t + d.
  Vec3d a_, b_, c_, d_;
  Vec3d chordDir_{0.0, 0.0, 1.0};
  bool straight_ = true;
  double length_ = 0.0;
  std::array<Vec3d, kSegments + 1> samples_{};
  std::array<Vec3d, kSegments + 1> ups_{};
  std::array<Quaternion, kSegments + 1> rotations_{};
  std::array<double, kSegments + 1> arc_{};
  Vec3d Derivative(double t) const;
};

}  // namespace track
