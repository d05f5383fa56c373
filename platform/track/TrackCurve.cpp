/*
 * Builds a piece's cubic once and answers queries from the stored result. Build must run first: it
 * sets the control points and polynomial, then the samples, ups and arc table, then the rotations,
 * which need the ups, and last the length. Points and tangents are evaluated from the polynomial,
 * while rotations and distances are interpolated between 33 table entries at even fractions.
 * Straight curves take shortcuts along the chord.
 */
#include "track/TrackCurve.h"

#include <algorithm>
#include <cmath>

namespace track {

namespace {

// Five-point Gauss-Legendre on [0, 1].
constexpr double kGaussX[5] = {0.04691007703066800, 0.23076534494715845, 0.5, 0.76923465505284155, 0.95308992296933200};
constexpr double kGaussW[5] = {0.11846344252809454, 0.23931433524968324, 0.28444444444444444, 0.23931433524968324,
                               0.11846344252809454};

// Lengths within this of a whole number are that number: a piece laid 13 long measures 13.
double SnapWhole(double value) {
  // 12.99995 becomes 13, while 12.9998 stays as it is. A length below 0.0001 becomes 0.
  const double whole = std::round(value);
  return std::abs(value - whole) < 1e-4 ? whole : value;
}

// The fallback stands in for a vector too short to have a direction, which avoids dividing by
// zero.
Vec3d Normalized(const Vec3d& v, const Vec3d& fallback) {
  const double len = v.Length();
  return len > 1e-12 ? v * (1.0 / len) : fallback;
}

}  // namespace

double Vec3d::Length() const { return std::sqrt(x * x + y * y + z * z); }

// Applies the quaternion as a written-out rotation matrix. It does not normalise, so a quaternion
// that is not unit length would also distort the vector.
Vec3d Rotate(const Quaternion& q, const Vec3d& p) {
  const double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
  const double x2 = qx * 2.0, y2 = qy * 2.0, z2 = qz * 2.0;
  const double xx = qx * x2, yy = qy * y2, zz = qz * z2;
  const double xy = qx * y2, xz = qx * z2, yz = qy * z2;
  const double wx = qw * x2, wy = qw * y2, wz = qw * z2;
  return {(1.0 - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
          (xy + wz) * p.x + (1.0 - (xx + zz)) * p.y + (yz - wx) * p.z,
          (xz - wy) * p.x + (yz + wx) * p.y + (1.0 - (xx + yy)) * p.z};
}

void TrackCurve::Build(const Vector3& endPosition, const Quaternion& endRotation, float startStrength,
                       float endStrength, TrackCurveType type) {
  const Vec3d end(endPosition);
  const double chord = end.Length();
  chordDir_ = Normalized(end, Vec3d(0.0, 0.0, 1.0));
  const Vec3d startDir(0.0, 0.0, 1.0);
  const Vec3d endDir = Rotate(endRotation, startDir);
  p_[0] = Vec3d();
  p_[3] = end;
  // Straight when both handles lie on the chord: the curve is the chord itself.
  const bool onChord = Vec3d::Cross(startDir, chordDir_).Length() < 1e-9 &&
                       Vec3d::Cross(endDir, chordDir_).Length() < 1e-9 && Vec3d::Dot(startDir, chordDir_) > 0.0 &&
                       Vec3d::Dot(endDir, chordDir_) > 0.0;
  // The linear type ignores the end rotation, and a chord of almost no length is treated as
  // straight whatever its handles.
  straight_ = type == TrackCurveType::Linear || onChord || chord < 1e-12;
  if (straight_) {
    // Handles at the thirds cancel the cubic and squared terms, so the point moves evenly along
    // the chord and a fraction is also the share of the length.
    p_[1] = end * (1.0 / 3.0);
    p_[2] = end * (2.0 / 3.0);
  } else {
    p_[1] = startDir * (static_cast<double>(startStrength) * chord);
    p_[2] = end - endDir * (static_cast<double>(endStrength) * chord);
  }

  // The Bézier form multiplied out into powers of t; at t = 1 the four terms add up to p_[3].
  a_ = p_[3] - p_[0] + (p_[1] - p_[2]) * 3.0;
  b_ = (p_[0] - p_[1] * 2.0 + p_[2]) * 3.0;
  c_ = (p_[1] - p_[0]) * 3.0;
  d_ = p_[0];

  // Samples, ups and the arc table.
  const Quaternion identity = Quaternion::identity;
  arc_[0] = 0.0;
  for (int i = 0; i <= kSegments; ++i) {
    const double t = static_cast<double>(i) / kSegments;
    samples_[i] = PointAt(t);
    // The turn is spread evenly over the fraction, but just its up direction is kept; forward
    // comes from the tangent.
    const Quaternion roll = Quaternion::Slerp(identity, endRotation, static_cast<float>(t));
    ups_[i] = Rotate(roll, Vec3d(0.0, 1.0, 0.0));
    if (i > 0) {
      const double t0 = static_cast<double>(i - 1) / kSegments;
      double seg = 0.0;
      if (straight_) {
        seg = chord / kSegments;
      } else {
        // The weights add up to 1, so this sum is the mean speed over the segment. Dividing by
        // kSegments, as the segment spans 1/32 of t, gives its arc length.
        for (int g = 0; g < 5; ++g) seg += kGaussW[g] * Derivative(t0 + kGaussX[g] / kSegments).Length();
        seg /= kSegments;
      }
      arc_[i] = arc_[i - 1] + seg;
    }
  }
  for (int i = 0; i <= kSegments; ++i)
    rotations_[i] =
        Quaternion::LookRotation(TangentAt(static_cast<double>(i) / kSegments).ToFloat(), ups_[i].ToFloat());
  length_ = straight_ ? chord : SnapWhole(arc_[kSegments]);
  if (straight_) length_ = SnapWhole(length_);
  // The table ends exactly at the length.
  if (arc_[kSegments] > 0.0) {
    // Without this, snapping would leave the table and the length apart: a sum of 12.99995 is
    // stretched so that DistanceAt(1) gives 13.
    const double scale = length_ / arc_[kSegments];
    for (double& a : arc_) a *= scale;
  }
}

Vec3d TrackCurve::PointAt(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  return ((a_ * t + b_) * t + c_) * t + d_;
}

Vec3d TrackCurve::Derivative(double t) const { return (a_ * (3.0 * t) + b_ * 2.0) * t + c_; }

Vec3d TrackCurve::TangentAt(double t) const {
  if (straight_) return chordDir_;
  return Normalized(Derivative(std::clamp(t, 0.0, 1.0)), chordDir_);
}

Quaternion TrackCurve::RotationAt(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  const double pos = t * kSegments;
  // At t = 1 pos is 32; holding i at 31 gives a weight of 1 and keeps i + 1 inside the table.
  const int i = std::min(static_cast<int>(pos), kSegments - 1);
  const float w = static_cast<float>(pos - i);
  // Neighbouring samples turn by a few degrees at most: a normalised blend is exact enough.
  const Quaternion& a = rotations_[i];
  Quaternion b = rotations_[i + 1];
  // A quaternion and its negative are the same rotation. Flipping the sign makes the blend go the
  // short way round.
  if (Quaternion::Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion(a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w, a.w + (b.w - a.w) * w)
      .normalized();
}

double TrackCurve::NearestFraction(const Vec3d& point) const {
  if (straight_) {
    const double len = p_[3].Length();
    if (len < 1e-12) return 0.0;
    // Projects the point onto the chord: 3 along a chord of 12 gives 0.25, and points beyond
    // either end clamp to 0 or 1.
    return std::clamp(Vec3d::Dot(point, chordDir_) / len, 0.0, 1.0);
  }
  // Every other sample finds the bracket; Newton steps on (B(t) - p) . B'(t) = 0 finish inside it.
  int best = 0;
  double bestD = Vec3d::Dot(samples_[0] - point, samples_[0] - point);
  for (int i = 2; i <= kSegments; i += 2) {
    const Vec3d d = samples_[i] - point;
    const double dd = Vec3d::Dot(d, d);
    if (dd < bestD) {
      bestD = dd;
      best = i;
    }
  }
  // The coarse search looked at samples two apart, so the bracket reaches one tested neighbour
  // each way: best = 8 gives 6/32 to 10/32.
  const double lo = std::max(0.0, (best - 2.0) / kSegments);
  const double hi = std::min(1.0, (best + 2.0) / kSegments);
  double t = static_cast<double>(best) / kSegments;
  for (int k = 0; k < 6; ++k) {
    const Vec3d d1 = Derivative(t);
    const Vec3d d2 = a_ * (6.0 * t) + b_ * 2.0;
    const Vec3d diff = ((a_ * t + b_) * t + c_) * t + d_ - point;
    const double f = Vec3d::Dot(diff, d1);
    const double df = Vec3d::Dot(d1, d1) + Vec3d::Dot(diff, d2);
    // A slope near zero would make the Newton step blow up, so the current t is kept.
    if (std::abs(df) < 1e-12) break;
    const double next = std::clamp(t - f / df, lo, hi);
    const bool settled = std::abs(next - t) < 1e-10;
    t = next;
    if (settled) break;
  }
  return t;
}

// Linear within a segment, as FractionAtDistance is, so on a curve of some length the two undo
// each other up to rounding.
double TrackCurve::DistanceAt(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  const double pos = t * kSegments;
  const int i = std::min(static_cast<int>(pos), kSegments - 1);
  const double w = pos - i;
  return arc_[i] + (arc_[i + 1] - arc_[i]) * w;
}

double TrackCurve::FractionAtDistance(double s) const {
  if (length_ <= 0.0) return 0.0;
  if (s <= 0.0) return 0.0;
  if (s >= length_) return 1.0;
  if (straight_) return s / length_;
  // Finds the first entry beyond s; the one before it starts the segment that holds s.
  const auto it = std::upper_bound(arc_.begin(), arc_.end(), s);
  const int i = std::clamp(static_cast<int>(it - arc_.begin()) - 1, 0, kSegments - 1);
  const double span = arc_[i + 1] - arc_[i];
  // A segment of no length gives weight 0 instead of a division by zero.
  const double w = span > 0.0 ? (s - arc_[i]) / span : 0.0;
  return (i + w) / kSegments;
}

// Starts from the first sample rather than from zero, so the box need not be widened to reach the
// origin by chance.
void TrackCurve::LocalBounds(Vec3d& min, Vec3d& max) const {
  min = max = samples_[0];
  for (const Vec3d& s : samples_) {
    min = {std::min(min.x, s.x), std::min(min.y, s.y), std::min(min.z, s.z)};
    max = {std::max(max.x, s.x), std::max(max.y, s.y), std::max(max.z, s.z)};
  }
}

}  // namespace track
