// The float text of stored formats: 7 significant digits or 9 to read back, .NET-style
// exponents, ".0" after whole numbers.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/util/FloatText.h"

namespace kivra::test {
namespace {

TEST(FloatTextTest, ShortestOfSevenOrNineDigits) {
  struct Case {
    float value;
    const char* text;
  };
  const std::vector<Case> cases = {
      {-1.0f, "-1.0"},
      {0.5f, "0.5"},
      {1.0f, "1.0"},
      {0.0f, "0.0"},
      {1.0f / 3.0f, "0.333333343"},
      {0.123456789f, "0.123456791"},
      {2.0f / 3.0f, "0.6666667"},
      {0.75f, "0.75"},
      {1e-5f, "1E-05"},
      {0.0001f, "0.0001"},
      {1e10f, "1E+10"},
      {1234567.0f, "1234567.0"},
      {12345678.0f, "12345678.0"},  // G7 (1.234568E+07) does not read back
      {16.0f, "16.0"},
      {8.5f, "8.5"},
      {-0.25f, "-0.25"},
      {0.1f, "0.1"},
      {3.4028235e38f, "3.40282347E+38"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::FloatText(c.value), c.text) << c.text;
}

TEST(FloatTextTest, ValuesWithoutJsonTextTakeTheGivenText) {
  EXPECT_EQ(engine::FloatText(std::numeric_limits<float>::quiet_NaN()), "0.0");
  EXPECT_EQ(engine::FloatText(std::numeric_limits<float>::infinity(), "-1.0"), "-1.0");
  std::string out = "x=";
  engine::AppendFloatText(out, 2.0f);
  EXPECT_EQ(out, "x=2.0");
}

}  // namespace
}  // namespace kivra::test
