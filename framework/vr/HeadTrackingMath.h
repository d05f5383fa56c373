#pragma once
// The formulas the accelerometer trackers share, in degrees where they give degrees:
// pitch = atan2(a.z, a.y) x 57.295776 + 180 (the phone upright, a = (0, -1, 0), gives 360;
// lying flat face up, (0, 0, -1), gives 90) and roll = atan2(a.x, |(a.y, a.z)|) in radians.

#include <cmath>

#include "engine/math/Vector3.h"

namespace Zentor {

class HeadTrackingMath {
 public:
  static constexpr float kRadToDeg = 57.295776f;

  HeadTrackingMath() = delete;

  static float PitchRadians(const engine::Vector3& a) { return std::atan2(a.z, a.y); }
  static float PitchDegrees(const engine::Vector3& a) { return PitchRadians(a) * kRadToDeg + 180.0f; }
  static float YZLength(const engine::Vector3& a) { return std::sqrt(a.y * a.y + a.z * a.z); }
  static float Roll(const engine::Vector3& a) { return std::atan2(a.x, YZLength(a)); }
};

}  // namespace Zentor
