/*
 * Checks Vector2's arithmetic, lengths, angles, interpolation, damping, indexing and text form
 * against values worked out by hand. Computed vectors are mostly compared through Near, while the
 * equality test calls == and != directly because their tolerance is what it measures. Bad indexing
 * is observed through the log as well as through the returned value.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"
#include "support/NearMath.h"

namespace engine {
namespace {

using kivra::test::Near;

TEST(Vector2Test, EqualityIsWithinOneHundredThousandth) {
  EXPECT_TRUE(Vector2(1, 1) == Vector2(1.000005f, 1));
  EXPECT_FALSE(Vector2(1, 1) == Vector2(1.00002f, 1));
  // Each component differs by less than 1e-5, but the difference's length is about 1.13e-5, so the
  // tolerance applies to the length and not to each component.
  EXPECT_TRUE(Vector2(0, 0) != Vector2(8e-6f, 8e-6f));
}

TEST(Vector2Test, ComponentWiseOperators) {
  // Unlike Vector3, Vector2 multiplies and divides component-wise.
  EXPECT_TRUE(Near(Vector2(2, 3) * Vector2(4, -1), {8, -3}));
  EXPECT_TRUE(Near(Vector2(8, 3) / Vector2(4, -1), {2, -3}));
  EXPECT_TRUE(Near(Vector2(1, 2) + Vector2(3, 4) - Vector2(1, 1), {3, 5}));
  EXPECT_TRUE(Near(Vector2(1, 2) * 3.0f, {3, 6}));
}

TEST(Vector2Test, MagnitudeNormalizeAndDistance) {
  EXPECT_FLOAT_EQ(Vector2(3, 4).magnitude(), 5.0f);
  EXPECT_TRUE(Near(Vector2(3, 4).normalized(), {0.6f, 0.8f}));
  // A vector this short normalises to zero instead of being scaled up to unit length.
  EXPECT_TRUE(Near(Vector2(1e-6f, 0).normalized(), Vector2::zero));
  EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
  EXPECT_FLOAT_EQ(Vector2::Dot({1, 2}, {3, -4}), -5.0f);
}

TEST(Vector2Test, AnglesArePositiveCounterClockwise) {
  EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-4f);
  // The shorter way round is clockwise, so the result is -135 and not 225.
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {-1, -1}), -135.0f, 1e-4f);
  // A zero vector has no direction; the angle is defined as exactly 0, not NaN.
  EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::up), 0.0f);
}

TEST(Vector2Test, PerpendicularReflectAndLerp) {
  EXPECT_TRUE(Near(Vector2::Perpendicular({1, 2}), {-2, 1}));
  // The dot product with up is -1, so reflecting adds 2 * up: (1, -1) + (0, 2) = (1, 1).
  EXPECT_TRUE(Near(Vector2::Reflect({1, -1}, Vector2::up), {1, 1}));
  EXPECT_TRUE(Near(Vector2::Lerp({0, 0}, {4, 8}, 0.25f), {1, 2}));
  EXPECT_TRUE(Near(Vector2::Lerp({0, 0}, {4, 8}, 3.0f), {4, 8}));
  EXPECT_TRUE(Near(Vector2::LerpUnclamped({0, 0}, {4, 8}, -0.5f), {-2, -4}));
}

TEST(Vector2Test, MoveTowardsAndClampMagnitude) {
  // The target is 5 away, so a step of 2.5 goes half way; the step of 9 below stops at the target.
  EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f), {1.5f, 2}));
  EXPECT_TRUE(Near(Vector2::MoveTowards({0, 0}, {3, 4}, 9.0f), {3, 4}));
  EXPECT_TRUE(Near(Vector2::ClampMagnitude({6, 8}, 5), {3, 4}));
  EXPECT_TRUE(Near(Vector2::Min({1, 5}, {3, -1}), {1, -1}));
  EXPECT_TRUE(Near(Vector2::Max({1, 5}, {3, -1}), {3, 5}));
}

TEST(Vector2Test, SmoothDampMatchesTheScalarSpring) {
  // Along x only, the first worked step of Mathf's SmoothDamp: 0 -> 10 gives 0.1726341.
  Vector2 velocity;
  // The velocity is updated in place and carries the motion from one call to the next, so a caller
  // must keep it between steps.
  const Vector2 value = Vector2::SmoothDamp({0, 0}, {10, 0}, velocity, 1.0f, Mathf::Infinity, 0.1f);
  EXPECT_TRUE(Near(value, {0.1726341f, 0}));
  EXPECT_TRUE(Near(velocity, {3.2757886f, 0}));
}

TEST(Vector2Test, BadIndexLogs) {
  // The capture has to exist before the bad index is read, or the error would not be recorded.
  LogCapture capture;
  const Vector2 v(1, 2);
  EXPECT_EQ(v[1], 2.0f);
  // An index past the end reads as 0 and logs an error.
  EXPECT_EQ(v[2], 0.0f);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Invalid Vector2 index 2"));
}

TEST(Vector2Test, Formatting) { EXPECT_EQ(Vector2(1, -0.5f).ToString(), "(1.00, -0.50)"); }

}  // namespace
}  // namespace engine
