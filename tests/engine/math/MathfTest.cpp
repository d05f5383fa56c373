#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(MathfTest, ConstantsMatchTheEngine) {
  EXPECT_FLOAT_EQ(Mathf::PI, 3.14159274f);
  EXPECT_FLOAT_EQ(Mathf::Deg2Rad, 0.0174532924f);
  EXPECT_FLOAT_EQ(Mathf::Rad2Deg, 57.2957802f);
  // Epsilon is the smallest positive float, not 1e-6 or FLT_EPSILON.
  EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
  EXPECT_TRUE(std::isinf(Mathf::Infinity) && Mathf::Infinity > 0.0f);
  EXPECT_TRUE(std::isinf(Mathf::NegativeInfinity) && Mathf::NegativeInfinity < 0.0f);
}

TEST(MathfTest, RoundIsHalfToEven) {
  struct Case {
    float value;
    int expected;
  };
  const Case cases[] = {
      {2.5f, 2},
      {3.5f, 4},
      {-2.5f, -2},
      {-3.5f, -4},
      {0.5f, 0},
      {1.5f, 2},
      {-0.5f, 0},
      {2.4f, 2},
      {2.6f, 3},
      {-2.6f, -3},
      {0.0f, 0},
      {1e6f + 0.5f, 1000000},
      // Just below one half: adding 0.5 and flooring would give 1.
      {0.49999997f, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
    EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
  }
}

TEST(MathfTest, FloorAndCeilToInt) {
  EXPECT_EQ(Mathf::FloorToInt(2.7f), 2);
  EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
  EXPECT_EQ(Mathf::CeilToInt(2.1f), 3);
  EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::CeilToInt(-2.0f), -2);
}

TEST(MathfTest, ToIntOfNaNAndHugeValuesIsIntMinNotUndefined) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Mathf::FloorToInt(nan), INT_MIN);
  EXPECT_EQ(Mathf::RoundToInt(nan), INT_MIN);
  EXPECT_EQ(Mathf::CeilToInt(1e10f), INT_MIN);
  EXPECT_EQ(Mathf::FloorToInt(Mathf::Infinity), INT_MIN);
  EXPECT_EQ(Mathf::FloorToInt(-2147483648.0f), INT_MIN);    // in range: exact
  EXPECT_EQ(Mathf::FloorToInt(2147483520.0f), 2147483520);  // the largest float below 2^31
}

TEST(MathfTest, SignOfZeroIsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(MathfTest, AbsIntSaturatesAtIntMin) {
  EXPECT_EQ(Mathf::Abs(-5), 5);
  EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
  EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
}

TEST(MathfTest, MinMaxOfLists) {
  EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
  EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
  EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
}

TEST(MathfTest, Clamp) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp(2, 0, 3), 2);
  EXPECT_EQ(Mathf::Clamp01(-1.0f), 0.0f);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
}

TEST(MathfTest, LerpClampsTAndLerpUnclampedDoesNot) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, -1.0f), 0.0f);
}

TEST(MathfTest, InverseLerp) {
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 15.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.0f), 0.8f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);  // clamped
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 7.0f), 0.0f);  // empty range, no division by zero
}

TEST(MathfTest, SmoothStep) {
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  // t = 0.25: 3t^2 - 2t^3 = 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(4.0f, 8.0f, -1.0f), 4.0f);
}

TEST(MathfTest, MoveTowards) {
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);   // lands, no overshoot
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -2.0f), -2.0f);  // negative delta moves away
}

TEST(MathfTest, Repeat) {
  struct Case {
    float t, length, expected;
  };
  const Case cases[] = {
      {7.5f, 2.5f, 0.0f},   // 7.5 - 3 * 2.5
      {8.0f, 3.0f, 2.0f},   // 8 - 2 * 3
      {-1.0f, 3.0f, 2.0f},  // -1 - floor(-1/3) * 3 = -1 + 3
      {3.0f, 3.0f, 0.0f},  {0.0f, 3.0f, 0.0f}, {370.0f, 360.0f, 10.0f}, {-10.0f, 360.0f, 350.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.expected, 1e-5f) << c.t << " " << c.length;
}

TEST(MathfTest, PingPong) {
  struct Case {
    float t, length, expected;
  };
  // With length 2 the value climbs 0 -> 2 over t in [0, 2] and falls back over [2, 4].
  const Case cases[] = {
      {0.0f, 2.0f, 0.0f}, {1.5f, 2.0f, 1.5f}, {2.0f, 2.0f, 2.0f},  {3.0f, 2.0f, 1.0f},
      {4.0f, 2.0f, 0.0f}, {5.0f, 2.0f, 1.0f}, {-1.0f, 2.0f, 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.expected, 1e-5f) << c.t;
}

TEST(MathfTest, DeltaAngleIsTheShortestSignedDifference) {
  struct Case {
    float current, target, expected;
  };
  const Case cases[] = {
      {1080.0f, 90.0f, 90.0f},  // 90 - 1080 = -990 = 90 mod 360
      {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f},
      {0.0f, 181.0f, -179.0f}, {-45.0f, 45.0f, 90.0f}, {720.0f, -720.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
  }
}

TEST(MathfTest, LerpAngleGoesTheShortWayRound) {
  // 350 -> 10 is +20 degrees, so half way is 360 (not wrapped), the same direction as 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  // 10 -> 350 is -20 degrees.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
  // 0 -> 270 is -90 degrees.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.0f, 270.0f, 0.5f), -45.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(0.0f, 90.0f, 2.0f), 90.0f);  // t clamped
}

TEST(MathfTest, MoveTowardsAngle) {
  // 350 -> 10 is +20; a 5 degree step lands on 355.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // Within reach: the target itself, as given.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 30.0f), 350.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(0.0f, 90.0f, 10.0f), 10.0f);
}

TEST(MathfTest, SmoothDampWorkedSteps) {
  // current 0, target 10, smoothTime 1, dt 0.1, no speed limit, starting at rest.
  // omega = 2 / 1 = 2; x = omega * dt = 0.2;
  // exp = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 1 / 1.22108 = 0.8189472
  // Step 1: change = -10; temp = (0 + 2 * -10) * 0.1 = -2
  //   velocity = (0 - 2 * -2) * exp = 4 * exp = 3.2757886
  //   output = 10 + (-10 - 2) * exp = 10 - 9.8273660 = 0.1726341
  // Step 2: change = 0.1726341 - 10 = -9.8273659; temp = (3.2757886 - 19.6547318) * 0.1 = -1.6378943
  //   velocity = (3.2757886 + 3.2757886) * exp = 5.3653956
  //   output = 10 + (-9.8273659 - 1.6378943) * exp = 0.6105577
  // Step 3 (same arithmetic): output = 1.2120490, velocity = 6.5909633
  float velocity = 0.0f;
  float value = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
  EXPECT_NEAR(value, 0.1726341f, 1e-5f);
  EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);
  value = Mathf::SmoothDamp(value, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
  EXPECT_NEAR(value, 0.6105577f, 1e-5f);
  EXPECT_NEAR(velocity, 5.3653956f, 1e-5f);
  value = Mathf::SmoothDamp(value, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
  EXPECT_NEAR(value, 1.2120490f, 1e-5f);
  EXPECT_NEAR(velocity, 6.5909633f, 1e-5f);
}

TEST(MathfTest, SmoothDampMaxSpeedLimitsTheChange) {
  // maxSpeed 1 with smoothTime 1 caps the change at 1: it behaves as if the target were 1.
  // temp = (0 + 2 * -1) * 0.1 = -0.2; velocity = 0.4 * exp = 0.3275789;
  // output = 1 + (-1.2) * exp = 0.0172634.
  float velocity = 0.0f;
  const float value = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 1.0f, 0.1f);
  EXPECT_NEAR(value, 0.0172634f, 1e-6f);
  EXPECT_NEAR(velocity, 0.3275789f, 1e-6f);
}

TEST(MathfTest, SmoothDampSnapsOntoTheTargetInsteadOfOvershooting) {
  // From 0 towards 1 with velocity 100: temp = (100 - 2) * 0.1 = 9.8 and the raw output
  // 1 + (-1 + 9.8) * exp = 8.2 is past the target, so it lands on 1 and stops.
  float velocity = 100.0f;
  EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 1.0f, Mathf::Infinity, 0.1f), 1.0f);
  EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfTest, SmoothDampNeverOvershootsOverManyFrames) {
  struct Case {
    float from, to, smoothTime, deltaTime;
  };
  const Case cases[] = {{0.0f, 10.0f, 1.0f, 0.1f},
                        {0.0f, 10.0f, 0.05f, 0.5f},
                        {5.0f, -3.0f, 0.3f, 0.016f},
                        {-2.0f, 2.0f, 0.0f, 0.02f},
                        {0.0f, 1.0f, 2.0f, 1.0f}};
  for (const Case& c : cases) {
    float value = c.from;
    float velocity = 0.0f;
    for (int frame = 0; frame < 2000; ++frame) {
      value = Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, Mathf::Infinity, c.deltaTime);
      if (c.to > c.from) {
        ASSERT_LE(value, c.to) << "frame " << frame;
      } else {
        ASSERT_GE(value, c.to) << "frame " << frame;
      }
    }
    EXPECT_NEAR(value, c.to, 1e-3f);
  }
}

TEST(MathfTest, SmoothDampWithZeroDeltaTimeStaysFinite) {
  float velocity = 2.0f;
  EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.0f), 3.0f);
  EXPECT_EQ(velocity, 2.0f);
  velocity = 0.0f;
  EXPECT_EQ(Mathf::SmoothDamp(10.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.0f), 10.0f);
  EXPECT_EQ(velocity, 0.0f);  // the snap sets 0, not 0 / 0
}

TEST(MathfTest, SmoothDampAngleTakesTheShortWay) {
  // 350 -> 10 is damped towards 370; the first step (same numbers as the worked example, change
  // -20) is 350 + 20 * (1 - 1.2 * exp) = 350 + 0.3452681.
  float velocity = 0.0f;
  const float value = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
  EXPECT_NEAR(value, 350.3452681f, 1e-3f);
  EXPECT_GT(velocity, 0.0f);
}

TEST(MathfTest, Approximately) {
  EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0000001f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  // Relative: at a million, half a unit is within 1e-6 * 1e6 = 1.
  EXPECT_TRUE(Mathf::Approximately(1000000.0f, 1000000.5f));
  EXPECT_FALSE(Mathf::Approximately(1000000.0f, 1000002.0f));
  // Near zero only differences below 8 * Epsilon (~1.1e-44) count.
  EXPECT_TRUE(Mathf::Approximately(0.0f, std::numeric_limits<float>::denorm_min()));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));
}

TEST(MathfTest, PowersOfTwo) {
  struct Case {
    int value, closest, next;
  };
  const Case cases[] = {
      {0, 0, 0},
      {1, 1, 1},
      {2, 2, 2},
      {3, 4, 4},  // 3 is as close to 2 as to 4: ties go up
      {5, 4, 8},
      {6, 8, 8},
      {7, 8, 8},
      {19, 16, 32},
      {24, 32, 32},
      {100, 128, 128},
      {-5, 0, 0},
      {1 << 30, 1 << 30, 1 << 30},
      {INT_MAX, 1 << 30, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
  }
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(1 << 30));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(0));  // the engine's bit test counts 0
  EXPECT_FALSE(Mathf::IsPowerOfTwo(3));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(96));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(-4));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(INT_MIN));
}

TEST(MathfTest, LogWithBase) {
  EXPECT_NEAR(Mathf::Log(8.0f, 2.0f), 3.0f, 1e-6f);
  EXPECT_NEAR(Mathf::Log10(1000.0f), 3.0f, 1e-6f);
  EXPECT_NEAR(Mathf::Atan2(1.0f, -1.0f) * Mathf::Rad2Deg, 135.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
