#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/log/Log.h"
#include "support/NearMath.h"

namespace engine {
namespace {

using kivra::test::Near;

TEST(Vector3Test, ConstantsAreTheLeftHandedYUpAxes) {
  EXPECT_TRUE(Near(Vector3::up, {0, 1, 0}));
  EXPECT_TRUE(Near(Vector3::down, {0, -1, 0}));
  EXPECT_TRUE(Near(Vector3::right, {1, 0, 0}));
  EXPECT_TRUE(Near(Vector3::left, {-1, 0, 0}));
  EXPECT_TRUE(Near(Vector3::forward, {0, 0, 1}));
  EXPECT_TRUE(Near(Vector3::back, {0, 0, -1}));
  EXPECT_TRUE(Near(Vector3::one, {1, 1, 1}));
  EXPECT_TRUE(Near(Vector3::zero, {0, 0, 0}));
  EXPECT_TRUE(std::isinf(Vector3::positiveInfinity.x));
}

TEST(Vector3Test, EqualityIsWithinOneHundredThousandth) {
  // == holds while the difference's length is below 1e-5.
  EXPECT_TRUE(Vector3(1, 1, 1) == Vector3(1.000005f, 1, 1));
  EXPECT_TRUE(Vector3(1, 1, 1) == Vector3(1.000005f, 1.000005f, 1));  // length 7.1e-6
  EXPECT_FALSE(Vector3(1, 1, 1) == Vector3(1.00002f, 1, 1));
  EXPECT_FALSE(Vector3(0, 0, 0) == Vector3(8e-6f, 8e-6f, 0));  // length 1.13e-5
  EXPECT_TRUE(Vector3(0, 0, 0) != Vector3(0, 0, 1));
}

TEST(Vector3Test, Arithmetic) {
  const Vector3 a(1, 2, 3), b(4, -5, 6);
  EXPECT_TRUE(Near(a + b, {5, -3, 9}));
  EXPECT_TRUE(Near(a - b, {-3, 7, -3}));
  EXPECT_TRUE(Near(-a, {-1, -2, -3}));
  EXPECT_TRUE(Near(a * 2.0f, {2, 4, 6}));
  EXPECT_TRUE(Near(0.5f * a, {0.5f, 1, 1.5f}));
  EXPECT_TRUE(Near(b / 2.0f, {2, -2.5f, 3}));
  Vector3 c = a;
  c += b;
  c *= 2.0f;
  EXPECT_TRUE(Near(c, {10, -6, 18}));
}

TEST(Vector3Test, MagnitudeAndNormalize) {
  const Vector3 v(3, 4, 12);  // 9 + 16 + 144 = 169
  EXPECT_FLOAT_EQ(v.sqrMagnitude(), 169.0f);
  EXPECT_FLOAT_EQ(v.magnitude(), 13.0f);
  EXPECT_TRUE(Near(v.normalized(), {3.0f / 13, 4.0f / 13, 12.0f / 13}));
  Vector3 w(0, -5, 0);
  w.Normalize();
  EXPECT_TRUE(Near(w, {0, -1, 0}));
  // Not above 1e-5 long: normalises to zero rather than blowing up.
  EXPECT_TRUE(Near(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero));
  EXPECT_TRUE(Near(Vector3::zero.normalized(), Vector3::zero));
}

TEST(Vector3Test, DotCrossAndDistance) {
  EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 4 - 10 + 18);
  // In the engine's left-handed space right x up is forward, with the usual formula.
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up));
  // (1,2,3) x (4,5,6) = (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3)
  EXPECT_TRUE(Near(Vector3::Cross({1, 2, 3}, {4, 5, 6}), {-3, 6, -3}));
  EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
}

TEST(Vector3Test, LerpClampsAndLerpUnclampedExtrapolates) {
  const Vector3 a(0, 0, 0), b(10, -20, 4);
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 0.25f), {2.5f, -5, 1}));
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, 1.5f), b));
  EXPECT_TRUE(Near(Vector3::Lerp(a, b, -1.0f), a));
  EXPECT_TRUE(Near(Vector3::LerpUnclamped(a, b, 1.5f), {15, -30, 6}));
}

TEST(Vector3Test, MoveTowards) {
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
  // Along (3, 4, 0), length 5: a step of 1 is (0.6, 0.8, 0).
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1), {0.6f, 0.8f, 0}));
  EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 7), {3, 4, 0}));  // lands exactly
  EXPECT_TRUE(Near(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 2), {1, 1, 1}));  // no division by zero
}

TEST(Vector3Test, ClampMagnitude) {
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 10), {3, 4, 0}));
}

TEST(Vector3Test, MinMaxAndScale) {
  EXPECT_TRUE(Near(Vector3::Min({1, 5, -2}, {3, -1, 0}), {1, -1, -2}));
  EXPECT_TRUE(Near(Vector3::Max({1, 5, -2}, {3, -1, 0}), {3, 5, 0}));
  EXPECT_TRUE(Near(Vector3::Scale({1, 2, 3}, {2, -1, 0.5f}), {2, -2, 1.5f}));
  Vector3 v(1, 2, 3);
  v.Scale({3, 3, 3});
  EXPECT_TRUE(Near(v, {3, 6, 9}));
}

TEST(Vector3Test, Angle) {
  EXPECT_NEAR(Vector3::Angle(Vector3::right, Vector3::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1, 0}), 45.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle({2, 0, 0}, {-5, 0, 0}), 180.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle({1, 1, 1}, {2, 2, 2}), 0.0f, 1e-2f);
  EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
}

TEST(Vector3Test, SignedAngleFollowsTheLeftHandedSense) {
  // A positive turn about up takes forward to right, so right -> forward is -90.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f, 1e-4f);
  // About down the sense flips.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::down), 90.0f, 1e-4f);
  // An axis in the plane of the two vectors gives the positive angle.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::right), 90.0f, 1e-4f);
}

TEST(Vector3Test, ProjectAndProjectOnPlane) {
  EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, {0, 2, 0}), {0, 2, 0}));  // normal need not be unit
  // Onto (1, 1, 0): dot = 3, |n|^2 = 2, so 1.5 * (1, 1, 0).
  EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, {1, 1, 0}), {1.5f, 1.5f, 0}));
  EXPECT_TRUE(Near(Vector3::Project({1, 2, 3}, Vector3::zero), Vector3::zero));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::up * 4.0f), {1, 0, 3}));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane({1, 2, 3}, Vector3::zero), {1, 2, 3}));
}

TEST(Vector3Test, Reflect) {
  EXPECT_TRUE(Near(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0}));
  EXPECT_TRUE(Near(Vector3::Reflect({0, 0, 5}, Vector3::back), {0, 0, -5}));
}

TEST(Vector3Test, SmoothDampLimitsSpeedAlongTheDirection) {
  // From 0 towards (3, 4, 0) (distance 5), smoothTime 1, maxSpeed 1, dt 0.1: the change is
  // capped to length 1, (-0.6, -0.8, 0), and the step is the 1D worked step scaled by it:
  // temp = 2 * change * 0.1 = (-0.12, -0.16, 0); velocity = -2 * temp * exp = (0.1965473, 0.2620631, 0);
  // output = (0.6, 0.8, 0) + (change + temp) * exp = (0.0103580, 0.0138107, 0).
  Vector3 velocity;
  const Vector3 value = Vector3::SmoothDamp(Vector3::zero, {3, 4, 0}, velocity, 1.0f, 1.0f, 0.1f);
  EXPECT_TRUE(Near(value, {0.0103580f, 0.0138107f, 0}, 1e-6f));
  EXPECT_TRUE(Near(velocity, {0.1965473f, 0.2620631f, 0}, 1e-6f));
}

TEST(Vector3Test, SmoothDampNeverOvershoots) {
  const Vector3 target(10, -5, 2);
  Vector3 value(0, 0, 0);
  Vector3 velocity;
  for (int frame = 0; frame < 1000; ++frame) {
    value = Vector3::SmoothDamp(value, target, velocity, 0.3f, Mathf::Infinity, 0.05f);
    // Still on the start side of the target along the line towards it.
    ASSERT_GE(Vector3::Dot(target - value, target), 0.0f) << "frame " << frame;
  }
  EXPECT_TRUE(Near(value, target, 1e-3f));
  // A big starting velocity would carry it past: it lands on the target and stops.
  velocity = Vector3(0, 0, 100);
  EXPECT_TRUE(Near(Vector3::SmoothDamp({0, 0, 0}, {0, 0, 1}, velocity, 1.0f, Mathf::Infinity, 0.1f), {0, 0, 1}));
  EXPECT_TRUE(Near(velocity, Vector3::zero));
}

TEST(Vector3Test, ConvertsToAndFromVector2) {
  const Vector3 fromTwo = Vector2(1, 2);
  EXPECT_TRUE(Near(fromTwo, {1, 2, 0}));
  const Vector2 fromThree = Vector3(4, 5, 6);
  EXPECT_FLOAT_EQ(fromThree.x, 4.0f);
  EXPECT_FLOAT_EQ(fromThree.y, 5.0f);
}

TEST(Vector3Test, IndexingAndBadIndices) {
  Vector3 v(1, 2, 3);
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v[2], 3.0f);
  v[1] = 7.0f;
  EXPECT_EQ(v.y, 7.0f);

  LogCapture capture;
  const Vector3& constV = v;
  EXPECT_EQ(constV[3], 0.0f);
  v[-1] = 9.0f;  // goes nowhere
  EXPECT_TRUE(Near(v, {1, 7, 3}));
  EXPECT_EQ(capture.Count("Invalid Vector3 index"), 2);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Invalid Vector3 index 3"));
}

TEST(Vector3Test, Formatting) {
  EXPECT_EQ(Vector3(1, 2.5f, -3).ToString(), "(1.00, 2.50, -3.00)");
  EXPECT_EQ(Vector3(-7.25f, 1234.567f, 0).ToString(), "(-7.25, 1234.57, 0.00)");
  std::ostringstream os;
  os << Vector3(0.1f, 2, 3);
  EXPECT_EQ(os.str(), "(0.100000001, 2, 3)");
}

}  // namespace
}  // namespace engine
