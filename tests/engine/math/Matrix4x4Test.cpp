#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/log/Log.h"
#include "support/NearMath.h"

namespace engine {
namespace {

using kivra::test::Near;

::testing::AssertionResult Near(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) {
    if (std::fabs(actual[i] - expected[i]) > tolerance) {
      return ::testing::AssertionFailure() << actual << " differs from " << expected << " at index " << i;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(Matrix4x4Test, DefaultIsIdentityAndStorageIsColumnMajor) {
  const Matrix4x4 m;
  EXPECT_TRUE(m.isIdentity());
  EXPECT_TRUE(m == Matrix4x4::identity);
  EXPECT_FALSE(Matrix4x4::zero.isIdentity());

  const Matrix4x4 t = Matrix4x4::Translate({1, 2, 3});
  // The translation is column 3: storage indices 12, 13, 14, element (row, 3), fields m03..m23.
  EXPECT_EQ(t[12], 1.0f);
  EXPECT_EQ(t[13], 2.0f);
  EXPECT_EQ(t[14], 3.0f);
  EXPECT_EQ(t(0, 3), 1.0f);
  EXPECT_EQ(t(2, 3), 3.0f);
  EXPECT_EQ(t.m13, 2.0f);
  EXPECT_TRUE(t.GetColumn(3) == Vector4(1, 2, 3, 1));
  EXPECT_TRUE(t.GetRow(0) == Vector4(1, 0, 0, 1));
  EXPECT_TRUE(t.GetRow(3) == Vector4(0, 0, 0, 1));
  EXPECT_TRUE(Near(t.GetPosition(), {1, 2, 3}));
}

TEST(Matrix4x4Test, ColumnConstructorAndTranspose) {
  const Matrix4x4 m({1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16});
  EXPECT_EQ(m(1, 0), 2.0f);  // column 0 is (1, 2, 3, 4)
  EXPECT_EQ(m(0, 1), 5.0f);
  EXPECT_EQ(m[6], 7.0f);  // row 2, column 1
  const Matrix4x4 t = m.transpose();
  EXPECT_EQ(t(0, 1), 2.0f);
  EXPECT_EQ(t(1, 0), 5.0f);
  EXPECT_TRUE(t.GetRow(0) == Vector4(1, 2, 3, 4));
  EXPECT_TRUE(Matrix4x4::Transpose(t) == m);
}

TEST(Matrix4x4Test, SetColumnAndRow) {
  Matrix4x4 m;
  m.SetColumn(1, {7, 8, 9, 10});
  EXPECT_EQ(m(2, 1), 9.0f);
  m.SetRow(3, {1, 2, 3, 4});
  EXPECT_TRUE(m.GetRow(3) == Vector4(1, 2, 3, 4));
  EXPECT_EQ(m(3, 1), 2.0f);
  m(0, 2) = 5.0f;
  EXPECT_EQ(m.m02, 5.0f);
}

TEST(Matrix4x4Test, ProductWorkedByHand) {
  // Top-left 2x2 blocks [[1,2],[3,4]] * [[5,6],[7,8]] = [[19,22],[43,50]]; the rest identity.
  Matrix4x4 a, b;
  a(0, 0) = 1, a(0, 1) = 2, a(1, 0) = 3, a(1, 1) = 4;
  b(0, 0) = 5, b(0, 1) = 6, b(1, 0) = 7, b(1, 1) = 8;
  const Matrix4x4 p = a * b;
  EXPECT_EQ(p(0, 0), 19.0f);
  EXPECT_EQ(p(0, 1), 22.0f);
  EXPECT_EQ(p(1, 0), 43.0f);
  EXPECT_EQ(p(1, 1), 50.0f);
  EXPECT_EQ(p(2, 2), 1.0f);
  EXPECT_EQ(p(0, 2), 0.0f);

  // The right-hand matrix acts first.
  const Matrix4x4 move = Matrix4x4::Translate({1, 0, 0});
  const Matrix4x4 grow = Matrix4x4::Scale({2, 2, 2});
  EXPECT_TRUE(Near((move * grow).MultiplyPoint({1, 1, 1}), {3, 2, 2}));  // scale, then move
  EXPECT_TRUE(Near((grow * move).MultiplyPoint({1, 1, 1}), {4, 2, 2}));  // move, then scale
  EXPECT_TRUE(grow * Vector4(1, 2, 3, 1) == Vector4(2, 4, 6, 1));
}

TEST(Matrix4x4Test, TRSAppliesScaleThenRotationThenTranslation) {
  struct Case {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
    Vector3 point;
    Vector3 expected;
  };
  const Case cases[] = {
      // Scale (2,2,2): right -> (2,0,0); yaw 90: -> (0,0,-2); move (1,2,3): -> (1,2,1).
      {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {1, 0, 0}, {1, 2, 1}},
      // up -> (0,2,0), unchanged by yaw, -> (1,4,3).
      {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {0, 1, 0}, {1, 4, 3}},
      // forward -> (0,0,2); yaw 90 -> (2,0,0); -> (3,2,3).
      {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}, {0, 0, 1}, {3, 2, 3}},
      // Non-uniform: (1,1,1) -> (1,2,3); roll 90 takes (x, y) to (-y, x): (-2,1,3).
      {{0, 0, 0}, {0, 0, 90}, {1, 2, 3}, {1, 1, 1}, {-2, 1, 3}},
      // Pitch 90 takes forward down: (0,0,3) -> (0,-3,0), then moved by (5,5,5).
      {{5, 5, 5}, {90, 0, 0}, {1, 1, 3}, {0, 0, 1}, {5, 2, 5}},
  };
  for (const Case& c : cases) {
    const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
    EXPECT_TRUE(Near(m.MultiplyPoint(c.point), c.expected)) << c.point;
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(c.point), c.expected)) << c.point;
  }
}

TEST(Matrix4x4Test, MultiplyVectorIgnoresTranslation) {
  const Matrix4x4 m = Matrix4x4::TRS({5, 5, 5}, Quaternion::identity, {2, 1, 1});
  EXPECT_TRUE(Near(m.MultiplyVector({1, 1, 1}), {2, 1, 1}));
  EXPECT_TRUE(Near(m.MultiplyPoint3x4({1, 1, 1}), {7, 6, 6}));
}

TEST(Matrix4x4Test, RotateMatchesQuaternionRotation) {
  const Quaternion q = Quaternion::Euler(25, -60, 110);
  const Matrix4x4 r = Matrix4x4::Rotate(q);
  const Vector3 v(1, -2, 0.5f);
  EXPECT_TRUE(Near(r.MultiplyVector(v), q * v));
  // Columns are the rotated axes.
  EXPECT_TRUE(Near(Vector3(r.GetColumn(2)), q * Vector3::forward));
  // A rotation's inverse is its transpose.
  EXPECT_TRUE(Near(r.inverse(), r.transpose()));
}

TEST(Matrix4x4Test, InverseWorkedByHand) {
  // TRS((1,2,3), identity, (2,4,8)) maps p to (2x+1, 4y+2, 8z+3); the inverse maps q to
  // ((x-1)/2, (y-2)/4, (z-3)/8): scale (0.5, 0.25, 0.125), translation (-0.5, -0.5, -0.375).
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::identity, {2, 4, 8});
  Matrix4x4 expected = Matrix4x4::Scale({0.5f, 0.25f, 0.125f});
  expected.m03 = -0.5f;
  expected.m13 = -0.5f;
  expected.m23 = -0.375f;
  EXPECT_TRUE(Near(m.inverse(), expected));
  EXPECT_TRUE(Near(Matrix4x4::Translate({1, -2, 3}).inverse(), Matrix4x4::Translate({-1, 2, -3})));
}

TEST(Matrix4x4Test, InverseRoundTrips) {
  const Matrix4x4 matrices[] = {
      Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, 45, 60), {2, 0.5f, 3}),
      Matrix4x4::TRS({-10, 0, 4}, Quaternion::Euler(-80, 190, 5), {1, 1, -1}),
      Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
  };
  for (const Matrix4x4& m : matrices) {
    EXPECT_TRUE(Near(m * m.inverse(), Matrix4x4::identity, 1e-4f)) << m;
    EXPECT_TRUE(Near(m.inverse() * m, Matrix4x4::identity, 1e-4f)) << m;
  }
  const Matrix4x4 m = matrices[0];
  const Vector3 p(4, -5, 6);
  EXPECT_TRUE(Near(m.inverse().MultiplyPoint(m.MultiplyPoint(p)), p, 1e-4f));
}

TEST(Matrix4x4Test, SingularInverseIsZero) {
  EXPECT_TRUE(Matrix4x4::Scale({1, 1, 0}).inverse() == Matrix4x4::zero);
  EXPECT_TRUE(Matrix4x4::zero.inverse() == Matrix4x4::zero);
}

TEST(Matrix4x4Test, Determinant) {
  EXPECT_FLOAT_EQ(Matrix4x4::identity.determinant(), 1.0f);
  EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
  // A rotation and a translation do not change the volume.
  EXPECT_NEAR(Matrix4x4::TRS({7, 8, 9}, Quaternion::Euler(10, 20, 30), {2, 3, 4}).determinant(), 24.0f, 1e-4f);
  // [[1,2],[3,4]] block: 1*4 - 2*3 = -2.
  Matrix4x4 m;
  m(0, 0) = 1, m(0, 1) = 2, m(1, 0) = 3, m(1, 1) = 4;
  EXPECT_FLOAT_EQ(Matrix4x4::Determinant(m), -2.0f);
  EXPECT_FLOAT_EQ(Matrix4x4::Scale({1, -1, 1}).determinant(), -1.0f);
}

TEST(Matrix4x4Test, PerspectiveWorkedByHand) {
  // fov 90: cot(45) = 1. aspect 2, near 1, far 11, deltaZ = 1 - 11 = -10:
  //   m00 = 1/2, m11 = 1, m22 = (11 + 1) / -10 = -1.2, m23 = 2 * 1 * 11 / -10 = -2.2, m32 = -1, m33 = 0.
  const Matrix4x4 p = Matrix4x4::Perspective(90, 2, 1, 11);
  EXPECT_FLOAT_EQ(p.m00, 0.5f);
  EXPECT_FLOAT_EQ(p.m11, 1.0f);
  EXPECT_FLOAT_EQ(p.m22, -1.2f);
  EXPECT_FLOAT_EQ(p.m23, -2.2f);
  EXPECT_FLOAT_EQ(p.m32, -1.0f);
  EXPECT_FLOAT_EQ(p.m33, 0.0f);
  EXPECT_FLOAT_EQ(p.m01, 0.0f);
  // The near plane (view z = -1) maps to depth -1 and the far plane (z = -11) to +1:
  //   near: z' = -1.2 * -1 - 2.2 = -1, w = 1. far: z' = 13.2 - 2.2 = 11, w = 11.
  EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}));
  EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, -11}), {0, 0, 1}));
  // The top-right corner of the near plane: (2, 1) at distance 1 maps to (1, 1).
  EXPECT_TRUE(Near(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}));
}

TEST(Matrix4x4Test, OrthoWorkedByHand) {
  // left -2, right 2, bottom -1, top 1, near 0.1, far 10: m00 = 2/4, m11 = 2/2,
  // m22 = -2/9.9, m23 = -10.1/9.9. The far top-right corner (2, 1, -10) maps to (1, 1, 1).
  const Matrix4x4 o = Matrix4x4::Ortho(-2, 2, -1, 1, 0.1f, 10);
  EXPECT_FLOAT_EQ(o.m00, 0.5f);
  EXPECT_FLOAT_EQ(o.m11, 1.0f);
  EXPECT_NEAR(o.m22, -0.2020202f, 1e-6f);
  EXPECT_NEAR(o.m23, -1.0202020f, 1e-6f);
  EXPECT_TRUE(Near(o.MultiplyPoint({2, 1, -10}), {1, 1, 1}));
  EXPECT_TRUE(Near(o.MultiplyPoint({-2, -1, -0.1f}), {-1, -1, -1}));
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingTheTarget) {
  // Looking along +x from the origin: right = up x forward = (0,0,-1), up stays (0,1,0).
  const Matrix4x4 m = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0}, Vector3::up);
  EXPECT_TRUE(Near(Vector3(m.GetColumn(0)), {0, 0, -1}));
  EXPECT_TRUE(Near(Vector3(m.GetColumn(1)), {0, 1, 0}));
  EXPECT_TRUE(Near(Vector3(m.GetColumn(2)), {1, 0, 0}));
  // Straight ahead: translation only.
  const Matrix4x4 ahead = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10}, Vector3::up);
  EXPECT_TRUE(Near(ahead, Matrix4x4::Translate({1, 2, 3})));
  EXPECT_TRUE(Near(ahead.MultiplyPoint({0, 0, 1}), {1, 2, 4}));
}

TEST(Matrix4x4Test, RotationIsRecoveredFromATRS) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {2, 3, 4});
  const Quaternion r = m.rotation();
  EXPECT_NEAR(std::fabs(Quaternion::Dot(r, q)), 1.0f, 1e-5f);
}

TEST(Matrix4x4Test, BadIndicesLog) {
  LogCapture capture;
  Matrix4x4 m;
  EXPECT_EQ(static_cast<const Matrix4x4&>(m)[16], 0.0f);
  m(4, 0) = 3.0f;
  EXPECT_TRUE(m.isIdentity());
  EXPECT_TRUE(m.GetColumn(-1) == Vector4::zero);
  m.SetRow(9, Vector4::one);
  EXPECT_TRUE(m.isIdentity());
  EXPECT_EQ(capture.Count("Invalid Matrix4x4"), 4);
}

TEST(Matrix4x4Test, Formatting) {
  EXPECT_EQ(Matrix4x4::identity.ToString(),
            "1.00000\t0.00000\t0.00000\t0.00000\n"
            "0.00000\t1.00000\t0.00000\t0.00000\n"
            "0.00000\t0.00000\t1.00000\t0.00000\n"
            "0.00000\t0.00000\t0.00000\t1.00000\n");
}

}  // namespace
}  // namespace engine
