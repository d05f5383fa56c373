/*
 * Checks Vector4's arithmetic, equality tolerance, length-based functions, text form and implicit
 * conversions to and from the smaller vectors. The w component takes part in lengths and dot
 * products like the other three, so several cases put their whole value in w.
 */
#include "engine/math/Vector4.h"
#include "support/NearMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using kivra::test::Near;

TEST(Vector4Test, ArithmeticAndEquality) {
  const Vector4 a(1, 2, 3, 4), b(-1, 0, 1, 2);
  EXPECT_TRUE(Near(a + b, {0, 2, 4, 6}));
  EXPECT_TRUE(Near(a - b, {2, 2, 2, 2}));
  EXPECT_TRUE(Near(a * 0.5f, {0.5f, 1, 1.5f, 2}));
  EXPECT_FLOAT_EQ(Vector4::Dot(a, b), -1 + 0 + 3 + 8);
  EXPECT_TRUE(a == Vector4(1, 2, 3, 4.000005f));
  // A difference of 2e-5 in w alone is enough to break equality; 5e-6 on the line above is not.
  EXPECT_FALSE(a == Vector4(1, 2, 3, 4.00002f));
}

TEST(Vector4Test, MagnitudeNormalizeProjectLerp) {
  EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).magnitude(), 2.0f);
  EXPECT_TRUE(Near(Vector4(0, 0, 0, 3).normalized(), {0, 0, 0, 1}));
  EXPECT_TRUE(Near(Vector4(1e-6f, 0, 0, 0).normalized(), Vector4::zero));
  // Onto (0, 0, 0, 2): dot = 8, |b|^2 = 4, so 2 * b.
  EXPECT_TRUE(Near(Vector4::Project({1, 2, 3, 4}, {0, 0, 0, 2}), {0, 0, 0, 4}));
  // The factor 1.5 is clamped to 1, so the result stops at the end value.
  EXPECT_TRUE(Near(Vector4::Lerp({0, 0, 0, 0}, {4, 4, 4, 4}, 1.5f), {4, 4, 4, 4}));
  EXPECT_TRUE(Near(Vector4::MoveTowards({0, 0, 0, 0}, {0, 0, 0, 10}, 4), {0, 0, 0, 4}));
  EXPECT_FLOAT_EQ(Vector4::Distance({1, 1, 1, 1}, {2, 2, 2, 2}), 2.0f);
}

TEST(Vector4Test, ConversionsFillMissingComponentsWithZero) {
  const Vector4 fromThree = Vector3(1, 2, 3);
  EXPECT_TRUE(Near(fromThree, {1, 2, 3, 0}));
  const Vector4 fromTwo = Vector2(1, 2);
  EXPECT_TRUE(Near(fromTwo, {1, 2, 0, 0}));
  // Narrowing simply drops w. Dividing by it, as for homogeneous coordinates, would give (0.25,
  // 0.5, 0.75) here.
  const Vector3 toThree = Vector4(1, 2, 3, 4);
  EXPECT_TRUE(toThree == Vector3(1, 2, 3));
  const Vector2 toTwo = Vector4(1, 2, 3, 4);
  EXPECT_TRUE(toTwo == Vector2(1, 2));
}

TEST(Vector4Test, Formatting) { EXPECT_EQ(Vector4(1, 2, 3, 4).ToString(), "(1.00, 2.00, 3.00, 4.00)"); }

}  // namespace
}  // namespace engine
