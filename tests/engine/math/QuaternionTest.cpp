#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/log/Log.h"
#include "support/NearMath.h"

namespace engine {
namespace {

using kivra::test::Near;
using kivra::test::SameAngles;
using kivra::test::SameRotation;

// sin 45 = cos 45.
constexpr float kHalfSqrt2 = 0.70710678f;

TEST(QuaternionTest, DefaultIsIdentity) {
  const Quaternion q;
  EXPECT_TRUE(Near(q, {0, 0, 0, 1}));
  EXPECT_TRUE(q == Quaternion::identity);
  EXPECT_TRUE(Near(q * Vector3(1, 2, 3), {1, 2, 3}));
}

TEST(QuaternionTest, SingleAxisEulerRotationsFollowTheLeftHandedConvention) {
  struct Case {
    Vector3 euler, input, expected;
  };
  const Case cases[] = {
      // +90 about x tips forward down and up forward.
      {{90, 0, 0}, Vector3::forward, {0, -1, 0}},
      {{90, 0, 0}, Vector3::up, {0, 0, 1}},
      // +90 about y turns forward to the right and right to the back.
      {{0, 90, 0}, Vector3::forward, {1, 0, 0}},
      {{0, 90, 0}, Vector3::right, {0, 0, -1}},
      // +90 about z rolls right up and up left.
      {{0, 0, 90}, Vector3::right, {0, 1, 0}},
      {{0, 0, 90}, Vector3::up, {-1, 0, 0}},
      {{0, 180, 0}, Vector3::forward, {0, 0, -1}},
      {{0, -90, 0}, Vector3::forward, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << "Euler" << c.euler << " * " << c.input;
  }
}

TEST(QuaternionTest, EulerComponentsWorkedByHand) {
  // Half angles: 90 degrees about one axis is (sin 45 on that axis, cos 45).
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0), {kHalfSqrt2, 0, 0, kHalfSqrt2}));
  EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0), {0, kHalfSqrt2, 0, kHalfSqrt2}));
  EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90), {0, 0, kHalfSqrt2, kHalfSqrt2}));
  // Euler(30, 60, 0) = qy(60) * qx(30) = (0, s30, 0, c30) * (s15, 0, 0, c15)
  //   = (c30 s15, s30 c15, -s30 s15, c30 c15) = (0.2241439, 0.4829629, -0.1294095, 0.8365163).
  EXPECT_TRUE(Near(Quaternion::Euler(30, 60, 0), {0.2241439f, 0.4829629f, -0.1294095f, 0.8365163f}));
  EXPECT_TRUE(Near(Quaternion::Euler(Vector3(30, 60, 0)), {0.2241439f, 0.4829629f, -0.1294095f, 0.8365163f}));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  // Vectors worked through Rz first, then Rx, then Ry.
  struct Case {
    Vector3 euler, input, expected;
  };
  const Case cases[] = {
      // Rx(90): right stays; Ry(90): right -> back.
      {{90, 90, 0}, Vector3::right, {0, 0, -1}},
      // Rx(90): forward -> down; Ry(90): down stays.
      {{90, 90, 0}, Vector3::forward, {0, -1, 0}},
      // Rz(90): right -> up; Ry(90): up stays. (Y before Z would give back.)
      {{0, 90, 90}, Vector3::right, {0, 1, 0}},
      // Rz(90): right -> up; Rx(90): up -> forward. (X before Z would give up.)
      {{90, 0, 90}, Vector3::right, {0, 0, 1}},
      // Rz: right -> up; Rx: up -> forward; Ry: forward -> right.
      {{90, 90, 90}, Vector3::right, {1, 0, 0}},
      // Rz: up -> left; Rx: left stays; Ry: left -> forward.
      {{90, 90, 90}, Vector3::up, {0, 0, 1}},
      // Rz: forward stays; Rx: forward -> down; Ry: down stays.
      {{90, 90, 90}, Vector3::forward, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected)) << "Euler" << c.euler << " * " << c.input;
  }
}

TEST(QuaternionTest, EulerEqualsTheAngleAxisComposition) {
  const Vector3 triples[] = {{30, 60, 0}, {10, 20, 30}, {-45, 135, 80}, {270, 33, 190}, {90, 45, 45}, {400, -30, 15}};
  for (const Vector3& e : triples) {
    const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up) * Quaternion::AngleAxis(e.x, Vector3::right) *
                                Quaternion::AngleAxis(e.z, Vector3::forward);
    const Quaternion euler = Quaternion::Euler(e);
    EXPECT_TRUE(euler == composed) << e;
    EXPECT_TRUE(Near(euler, composed)) << e;  // the same sign, too
  }
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
  // The canonical form: x in [0, 90] or [270, 360), y and z in [0, 360).
  struct Case {
    Vector3 input, expected;
  };
  const Case cases[] = {
      {{-10, 370, 45}, {350, 10, 45}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, 720}, {0, 0, 0}},
      {{360, 360, 360}, {0, 0, 0}},
      // x beyond 90 is re-expressed with y and z turned half way round: Rx(180) == Ry(180) Rz(180).
      {{180, 0, 0}, {0, 180, 180}},
      {{100, 0, 0}, {80, 180, 180}},
      {{-100, 10, 0}, {280, 190, 180}},
  };
  for (const Case& c : cases) {
    const Vector3 angles = Quaternion::Euler(c.input).eulerAngles();
    EXPECT_TRUE(SameAngles(angles, c.expected)) << c.input;
    EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), Quaternion::Euler(c.input))) << c.input;
  }
  EXPECT_TRUE(Near(Quaternion::Euler(-10, 370, 45).eulerAngles(), {350, 10, 45}, 1e-3f));
}

TEST(QuaternionTest, CanonicalEulerAnglesRoundTrip) {
  const Vector3 table[] = {
      {10, 20, 30},  {350, 10, 45},  {45, 180, 270},  {80, 300, 10},   {300, 45, 120}, {0, 0, 0}, {0, 359, 0},
      {275, 5, 355}, {89, 123, 321}, {271, 200, 100}, {89.9f, 10, 20}, {0, 0, 0.5f},   {1, 2, 3}, {359, 1, 359},
  };
  for (const Vector3& e : table) {
    EXPECT_TRUE(Near(Quaternion::Euler(e).eulerAngles(), e, 0.01f)) << e;
  }
}

TEST(QuaternionTest, EulerAnglesAtThePolesPutTheTurnInY) {
  // At x = 90 only y - z is known (Rx(90) turns z-roll into y-yaw the other way); at x = 270 only
  // y + z. The read-back keeps z at 0.
  struct Case {
    Vector3 input, expected;
  };
  const Case cases[] = {
      {{90, 30, 0}, {90, 30, 0}},   {{90, 0, 30}, {90, 330, 0}},   {{90, 40, 10}, {90, 30, 0}},
      {{270, 0, 30}, {270, 30, 0}}, {{-90, 20, 10}, {270, 30, 0}}, {{270, 350, 20}, {270, 10, 0}},
      {{90, 0, 0}, {90, 0, 0}},     {{-90, 0, 0}, {270, 0, 0}},
  };
  for (const Case& c : cases) {
    const Vector3 angles = Quaternion::Euler(c.input).eulerAngles();
    EXPECT_TRUE(SameAngles(angles, c.expected, 0.01f)) << c.input << " read back as " << angles;
    EXPECT_EQ(angles.z, 0.0f) << c.input;
    EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), Quaternion::Euler(c.input))) << c.input;
  }
  // Worked check for (90, 0, 30) == (90, 330, 0): both take right to (cos 30, 0, sin 30).
  EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 30) * Vector3::right, {0.8660254f, 0, 0.5f}));
  EXPECT_TRUE(Near(Quaternion::Euler(90, 330, 0) * Vector3::right, {0.8660254f, 0, 0.5f}));
}

TEST(QuaternionTest, EulerAnglesAreAlwaysInRangeAndReproduceTheRotation) {
  for (int x = -360; x <= 360; x += 45) {
    for (int y = -360; y <= 360; y += 60) {
      for (int z = -180; z <= 180; z += 45) {
        const Quaternion q = Quaternion::Euler(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        const Vector3 e = q.eulerAngles();
        for (float component : {e.x, e.y, e.z}) {
          ASSERT_GE(component, 0.0f) << x << " " << y << " " << z;
          ASSERT_LT(component, 360.0f) << x << " " << y << " " << z;
        }
        ASSERT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e;
        ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q)) << x << " " << y << " " << z << " -> " << e;
      }
    }
  }
}

TEST(QuaternionTest, NearZeroReadsAsZeroNotAlmost360) {
  // Turning 30 degrees and back leaves float noise around identity; it must not read ~359.99.
  const Vector3 e = (Quaternion::Euler(0, 30, 0) * Quaternion::Euler(0, -30, 0)).eulerAngles();
  EXPECT_LT(e.x, 0.01f);
  EXPECT_LT(e.y, 0.01f);
  EXPECT_LT(e.z, 0.01f);
  EXPECT_TRUE(Near(Quaternion::identity.eulerAngles(), Vector3::zero));
}

TEST(QuaternionTest, ProductWorkedByHand) {
  // (0, a, 0, a) * (a, 0, 0, a) with a = sin 45:
  //   x = w1 x2 + x1 w2 + y1 z2 - z1 y2 = a^2 = 0.5
  //   y = w1 y2 + y1 w2 + z1 x2 - x1 z2 = a^2 = 0.5
  //   z = w1 z2 + z1 w2 + x1 y2 - y1 x2 = -a^2 = -0.5
  //   w = w1 w2 - x1 x2 - y1 y2 - z1 z2 = a^2 = 0.5
  const Quaternion product = Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0);
  EXPECT_TRUE(Near(product, {0.5f, 0.5f, -0.5f, 0.5f}));
  EXPECT_TRUE(product == Quaternion::Euler(90, 90, 0));
  // The right-hand factor acts first: Rx(90) then Ry(90).
  EXPECT_TRUE(Near(product * Vector3::forward, {0, -1, 0}));
  EXPECT_TRUE(Near(product * Vector3::right, {0, 0, -1}));
  // Order matters: Ry(90) first then Rx(90) takes forward -> right -> right.
  EXPECT_TRUE(Near((Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 90, 0)) * Vector3::forward, {1, 0, 0}));
  Quaternion accumulated = Quaternion::Euler(0, 90, 0);
  accumulated *= Quaternion::Euler(90, 0, 0);
  EXPECT_TRUE(Near(accumulated, {0.5f, 0.5f, -0.5f, 0.5f}));
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
  const Quaternion q = Quaternion::Euler(30, 60, 0);
  // The conjugate of (0.2241439, 0.4829629, -0.1294095, 0.8365163).
  EXPECT_TRUE(Near(Quaternion::Inverse(q), {-0.2241439f, -0.4829629f, 0.1294095f, 0.8365163f}));
  EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity);
  EXPECT_TRUE(Quaternion::Inverse(q) * q == Quaternion::identity);
  const Vector3 v(1, -2, 3);
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v));
  EXPECT_TRUE(Quaternion::Inverse(Quaternion::AngleAxis(90, Vector3::up)) == Quaternion::AngleAxis(-90, Vector3::up));
}

TEST(QuaternionTest, RotationKeepsLengthsAndAngles) {
  const Quaternion q = Quaternion::Euler(17, -73, 141);
  const Vector3 a(1, 2, 3), b(-4, 0.5f, 2);
  EXPECT_NEAR((q * a).magnitude(), a.magnitude(), 1e-5f);
  EXPECT_NEAR(Vector3::Dot(q * a, q * b), Vector3::Dot(a, b), 1e-4f);
}

TEST(QuaternionTest, AngleAxisAndToAngleAxis) {
  // 120 degrees about (1,1,1): half angle 60, sin 60 / sqrt 3 = 0.5 on each axis, cos 60 = 0.5.
  const Quaternion q = Quaternion::AngleAxis(120, {1, 1, 1});
  EXPECT_TRUE(Near(q, {0.5f, 0.5f, 0.5f, 0.5f}));
  // It cycles the axes: right -> up -> forward.
  EXPECT_TRUE(Near(q * Vector3::right, Vector3::up));
  EXPECT_TRUE(Near(q * Vector3::up, Vector3::forward));

  float angle = 0;
  Vector3 axis;
  q.ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 120.0f, 1e-4f);
  EXPECT_TRUE(Near(axis, {0.5773503f, 0.5773503f, 0.5773503f}));

  // 270 about up is stored with w < 0 and reads back as 270, not -90.
  Quaternion::Euler(0, 270, 0).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 270.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, Vector3::up));

  Quaternion::identity.ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  EXPECT_TRUE(Near(axis, Vector3::right));

  // A zero axis is no rotation.
  EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero) == Quaternion::identity);
  // The axis's length does not matter.
  EXPECT_TRUE(Quaternion::AngleAxis(90, {0, 5, 0}) == Quaternion::Euler(0, 90, 0));
}

TEST(QuaternionTest, DotAngleAndTheSignOfEquality) {
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(90, 0, 0), Quaternion::Euler(0, 90, 0)), 120.0f, 1e-3f);
  // q and -q are one rotation: Angle says 0, but == (a plain Dot test) says they differ.
  const Quaternion q = Quaternion::Euler(20, 30, 40);
  const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
  EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
  EXPECT_FALSE(q == negated);
  EXPECT_TRUE(q != negated);
  // As the engine, differences below ~0.16 degrees (Dot > 1 - 1e-6) count as equal and 0 apart.
  EXPECT_TRUE(Quaternion::identity == Quaternion::Euler(0, 0.1f, 0));
  EXPECT_EQ(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 0.1f, 0)), 0.0f);
  EXPECT_FALSE(Quaternion::identity == Quaternion::Euler(0, 0.2f, 0));
  EXPECT_FLOAT_EQ(Quaternion::Dot({1, 2, 3, 4}, {5, 6, 7, 8}), 70.0f);
}

TEST(QuaternionTest, Normalize) {
  EXPECT_TRUE(Near(Quaternion(0, 0, 0, 2).normalized(), {0, 0, 0, 1}));
  EXPECT_TRUE(Near(Quaternion(1, 1, 1, 1).normalized(), {0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_TRUE(Near(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity));
  Quaternion q(0, 3, 0, 4);
  q.Normalize();
  EXPECT_TRUE(Near(q, {0, 0.6f, 0, 0.8f}));
}

TEST(QuaternionTest, LookRotation) {
  struct Case {
    Vector3 forward, up, expectedEuler;
  };
  const Case cases[] = {
      {Vector3::forward, Vector3::up, {0, 0, 0}},
      {Vector3::right, Vector3::up, {0, 90, 0}},
      {Vector3::back, Vector3::up, {0, 180, 0}},
      {Vector3::left, Vector3::up, {0, 270, 0}},
      {{1, 0, 1}, Vector3::up, {0, 45, 0}},
      // Looking 45 degrees up is a negative pitch.
      {{0, 1, 1}, Vector3::up, {315, 0, 0}},
      // The up hint need not be perpendicular to forward.
      {Vector3::forward, {0, 1, 1}, {0, 0, 0}},
      // Up hint pointing right rolls the top of the object to the right: -90 about forward.
      {Vector3::forward, Vector3::right, {0, 0, 270}},
      // Forward along up: no up hint to use, so the shortest turn from forward.
      {Vector3::up, Vector3::up, {270, 0, 0}},
      {Vector3::down, Vector3::up, {90, 0, 0}},
      {Vector3::forward, Vector3::zero, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_TRUE(SameAngles(q.eulerAngles(), c.expectedEuler)) << c.forward << " up " << c.up << ": " << q.eulerAngles();
    EXPECT_TRUE(SameRotation(q, Quaternion::Euler(c.expectedEuler))) << c.forward << " up " << c.up;
    EXPECT_TRUE(Near(q * Vector3::forward, c.forward.normalized())) << c.forward;
  }
  // The default up, and forward's length does not matter.
  EXPECT_TRUE(Quaternion::LookRotation({0, 0, 5}) == Quaternion::identity);
  // Sign as the engine: the quaternion comes from the basis matrix, w >= 0 where the trace is
  // positive. For yaw 270 that is Euler(0, -90, 0), the negation of Euler(0, 270, 0).
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::left), {0, -kHalfSqrt2, 0, kHalfSqrt2}));
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::back), {0, 1, 0, 0}));
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::up), {-kHalfSqrt2, 0, 0, kHalfSqrt2}));
}

TEST(QuaternionTest, LookRotationOfZeroIsIdentityAndLogs) {
  LogCapture capture;
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
  EXPECT_TRUE(capture.Contains("Look rotation viewing vector is zero"));
}

TEST(QuaternionTest, FromToRotation) {
  // right -> up: v = right x up = forward, e = 0, so the matrix is a 90 degree roll,
  // quaternion (0, 0, sin 45, cos 45).
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::right, Vector3::up), {0, 0, kHalfSqrt2, kHalfSqrt2}));
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::up, Vector3::forward) * Vector3::up, Vector3::forward));
  EXPECT_TRUE(Quaternion::FromToRotation({2, 2, 2}, {1, 1, 1}) == Quaternion::identity);
  EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero, Vector3::up) == Quaternion::identity);

  // Opposite vectors turn half way round about the coordinate axis most perpendicular to
  // `from` (ties go to the later axis): forward -> back about x, right -> left about y.
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::forward, Vector3::back), {1, 0, 0, 0}));
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::right, Vector3::left), {0, 1, 0, 0}));
  EXPECT_TRUE(Near(Quaternion::FromToRotation(Vector3::up, Vector3::down), {1, 0, 0, 0}));

  const Vector3 pairs[][2] = {{{1, 2, 3}, {-2, 1, 0.5f}}, {{0, 0, 1}, {0, 0.001f, -1}}, {{5, 0, 0}, {0.1f, 3, -2}}};
  for (const auto& pair : pairs) {
    const Quaternion q = Quaternion::FromToRotation(pair[0], pair[1]);
    EXPECT_TRUE(Near(q * pair[0].normalized(), pair[1].normalized(), 1e-4f)) << pair[0] << " -> " << pair[1];
    // The shortest turn: its angle is the angle between the vectors.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(pair[0], pair[1]), 0.02f);
  }
}

TEST(QuaternionTest, SlerpHalfWayAndClamping) {
  const Quaternion a = Quaternion::identity;
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == Quaternion::Euler(0, 45, 0));
  EXPECT_TRUE(Near(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(Quaternion::Slerp(a, b, 0.25f) == Quaternion::Euler(0, 22.5f, 0));
  EXPECT_TRUE(Quaternion::Slerp(a, b, 1.5f) == b);
  EXPECT_TRUE(Quaternion::Slerp(a, b, -1.0f) == a);
  // Unclamped: t = 2 goes on to yaw 180, (0, 1, 0, 0).
  EXPECT_TRUE(Near(Quaternion::SlerpUnclamped(a, b, 2.0f), {0, 1, 0, 0}));
  EXPECT_TRUE(Quaternion::SlerpUnclamped(a, b, -1.0f) == Quaternion::Euler(0, -90, 0));
}

TEST(QuaternionTest, SlerpTakesTheShortWayRound) {
  // Yaw 270 is 90 the other way: half way is yaw -45, read back as 315.
  const Quaternion half = Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 270, 0), 0.5f);
  EXPECT_TRUE(half == Quaternion::Euler(0, -45, 0));
  EXPECT_TRUE(SameAngles(half.eulerAngles(), {0, 315, 0}));
  // Constant speed: a third of the way is a third of the angle.
  const Quaternion from = Quaternion::Euler(10, 20, 30), to = Quaternion::Euler(-40, 100, 5);
  const float total = Quaternion::Angle(from, to);
  EXPECT_NEAR(Quaternion::Angle(from, Quaternion::Slerp(from, to, 1.0f / 3.0f)), total / 3.0f, 0.01f);
  // Nearly equal rotations do not divide by a vanishing sine.
  const Quaternion close = Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 0.001f, 0), 0.5f);
  EXPECT_FALSE(std::isnan(close.w));
  EXPECT_TRUE(close == Quaternion::identity);
}

TEST(QuaternionTest, Lerp) {
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  // Normalised half way between two rotations is the half-way rotation.
  EXPECT_TRUE(Quaternion::Lerp(Quaternion::identity, b, 0.5f) == Quaternion::Euler(0, 45, 0));
  EXPECT_TRUE(Quaternion::Lerp(Quaternion::identity, b, 7.0f) == b);
  EXPECT_TRUE(Quaternion::Lerp(Quaternion::identity, Quaternion::Euler(0, 270, 0), 0.5f) ==
              Quaternion::Euler(0, -45, 0));
  const Quaternion result = Quaternion::LerpUnclamped(Quaternion::identity, b, 0.3f);
  EXPECT_NEAR(Quaternion::Dot(result, result), 1.0f, 1e-5f);
}

TEST(QuaternionTest, RotateTowards) {
  const Quaternion target = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity, target, 30) == Quaternion::Euler(0, 30, 0));
  EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity, target, 200) == target);
  EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity, target, -30) == Quaternion::Euler(0, -30, 0));
  EXPECT_TRUE(Quaternion::RotateTowards(target, target, 5) == target);
}

TEST(QuaternionTest, Formatting) {
  EXPECT_EQ(Quaternion::identity.ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
  std::ostringstream os;
  os << Quaternion(0.5f, 0, 0, 0.5f);
  EXPECT_EQ(os.str(), "(0.5, 0, 0, 0.5)");
}

TEST(QuaternionTest, BadIndexLogs) {
  LogCapture capture;
  Quaternion q;
  EXPECT_EQ(q[3], 1.0f);
  q[4] = 2.0f;
  EXPECT_TRUE(Near(q, Quaternion::identity));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Invalid Quaternion index 4"));
}

}  // namespace
}  // namespace engine
