/*
 * Compares vectors, quaternions and Euler angles and returns gtest results whose failure text
 * shows the values. The Near overloads unpack their components into Within, which decides, and
 * hand the outcome to Verdict, which words it. SameRotation and SameAngles compare by angle
 * instead, so different components can still match.
 */
#include "support/NearMath.h"

#include <cmath>
#include <initializer_list>

namespace kivra::test {

namespace {

// Both lists must have the same length, since only the end of actual is tested. The negated
// comparison makes a NaN component fail, which a plain "greater than" would let through.
bool Within(std::initializer_list<float> actual, std::initializer_list<float> expected, float tolerance) {
  for (auto a = actual.begin(), e = expected.begin(); a != actual.end(); ++a, ++e)
    if (!(std::fabs(*a - *e) <= tolerance)) return false;
  return true;
}

template <class T>
::testing::AssertionResult Verdict(bool near, const T& actual, const T& expected, float tolerance) {
  if (near) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

}  // namespace

::testing::AssertionResult Near(const engine::Vector2& actual, const engine::Vector2& expected, float tolerance) {
  return Verdict(Within({actual.x, actual.y}, {expected.x, expected.y}, tolerance), actual, expected, tolerance);
}

::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance) {
  return Verdict(Within({actual.x, actual.y, actual.z}, {expected.x, expected.y, expected.z}, tolerance), actual,
                 expected, tolerance);
}

::testing::AssertionResult Near(const engine::Vector4& actual, const engine::Vector4& expected, float tolerance) {
  return Verdict(
      Within({actual.x, actual.y, actual.z, actual.w}, {expected.x, expected.y, expected.z, expected.w}, tolerance),
      actual, expected, tolerance);
}

::testing::AssertionResult Near(const engine::Quaternion& actual, const engine::Quaternion& expected, float tolerance) {
  return Verdict(
      Within({actual.x, actual.y, actual.z, actual.w}, {expected.x, expected.y, expected.z, expected.w}, tolerance),
      actual, expected, tolerance);
}

::testing::AssertionResult SameRotation(const engine::Quaternion& a, const engine::Quaternion& b, float degrees) {
  // In degrees, like the limit; a NaN angle fails the comparison below and is reported as a
  // failure.
  const float angle = engine::Quaternion::Angle(a, b);
  if (angle <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " and " << b << " are " << angle << " degrees apart";
}

::testing::AssertionResult SameAngles(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance) {
  const float a[3] = {actual.x, actual.y, actual.z};
  const float e[3] = {expected.x, expected.y, expected.z};
  for (int i = 0; i < 3; ++i) {
    // fmod drops whole turns and the next line takes the shorter way round. For 359 and 1 the
    // difference is 358, then min(358, 2) = 2; for 350 and -10 it is 360, then 0.
    double d = std::fmod(std::fabs(static_cast<double>(a[i]) - e[i]), 360.0);
    d = std::fmin(d, 360.0 - d);
    if (d > tolerance)
      return ::testing::AssertionFailure() << "angles " << actual << " differ from " << expected << " on axis " << i;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kivra::test
