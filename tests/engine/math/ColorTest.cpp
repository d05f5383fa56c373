/*
 * Exercises the floating-point colour and its byte counterpart: arithmetic, blending, HSV,
 * conversion between the two, HTML strings and formatting. Float colours may hold values outside 0
 * to 1, and clamping happens on the way to bytes or hex text. Conversion to bytes rounds, while
 * blending of byte colours truncates, so the two need separate expectations. Parsing and HSV
 * conversion hand results back through reference arguments, and a failed parse must leave its
 * argument as it was.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Color32.h"

namespace engine {
namespace {

::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
  // Alpha is compared like the other channels. A NaN makes its comparison false, so it fails the
  // check instead of slipping through.
  if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
      std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Lets expected colours be written as bytes; alpha is opaque unless given.
Color Bytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

TEST(ColorTest, PredefinedColours) {
  EXPECT_TRUE(Near(Color::red, {1, 0, 0, 1}));
  EXPECT_TRUE(Near(Color::green, {0, 1, 0, 1}));
  EXPECT_TRUE(Near(Color::blue, {0, 0, 1, 1}));
  EXPECT_TRUE(Near(Color::white, {1, 1, 1, 1}));
  EXPECT_TRUE(Near(Color::black, {0, 0, 0, 1}));
  // The predefined yellow is not pure (1, 1, 0).
  EXPECT_TRUE(Near(Color::yellow, {1, 0.92f, 0.016f, 1}));
  EXPECT_TRUE(Near(Color::cyan, {0, 1, 1, 1}));
  EXPECT_TRUE(Near(Color::magenta, {1, 0, 1, 1}));
  EXPECT_TRUE(Near(Color::gray, {0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(Color::grey == Color::gray);
  EXPECT_TRUE(Near(Color::clear, {0, 0, 0, 0}));
  // A default colour is transparent black, unlike one made from three components, which is opaque.
  EXPECT_TRUE(Near(Color(), Color::clear));
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);  // three components: opaque
}

TEST(ColorTest, OperatorsAreComponentWise) {
  const Color a(0.2f, 0.4f, 0.6f, 0.8f), b(0.5f, 0.5f, 0.5f, 0.5f);
  EXPECT_TRUE(Near(a + b, {0.7f, 0.9f, 1.1f, 1.3f}));  // not clamped
  EXPECT_TRUE(Near(a - b, {-0.3f, -0.1f, 0.1f, 0.3f}));
  EXPECT_TRUE(Near(a * b, {0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_TRUE(Near(a * 2.0f, {0.4f, 0.8f, 1.2f, 1.6f}));
  EXPECT_TRUE(Near(a / 2.0f, {0.1f, 0.2f, 0.3f, 0.4f}));
  // Equality has a small tolerance: an alpha off by 0.000005 still matches, one off by 0.01 does
  // not.
  EXPECT_TRUE(a == Color(0.2f, 0.4f, 0.6f, 0.800005f));
  EXPECT_TRUE(a != Color(0.2f, 0.4f, 0.6f, 0.81f));
}

TEST(ColorTest, LerpClampsT) {
  EXPECT_TRUE(Near(Color::Lerp(Color::black, Color::white, 0.25f), {0.25f, 0.25f, 0.25f, 1}));
  EXPECT_TRUE(Near(Color::Lerp(Color::black, Color::white, 4.0f), Color::white));
  // Alpha is blended along with the colour channels, so halfway from clear is half transparent.
  EXPECT_TRUE(Near(Color::Lerp(Color::clear, Color::red, 0.5f), {0.5f, 0, 0, 0.5f}));
  // t = 2 goes past the end: 0 + 0.5 * 2 = 1. Alpha is 1 at both ends and stays there.
  EXPECT_TRUE(Near(Color::LerpUnclamped(Color::black, Color::gray, 2.0f), {1, 1, 1, 1}));
}

TEST(ColorTest, GrayscaleAndMaxComponent) {
  // 0.299 * 1 + 0.587 * 0.5 + 0.114 * 0 = 0.5925
  EXPECT_NEAR(Color(1, 0.5f, 0).grayscale(), 0.5925f, 1e-6f);
  EXPECT_EQ(Color(0.2f, 0.9f, 0.4f, 5.0f).maxColorComponent(), 0.9f);  // alpha does not count
}

TEST(ColorTest, HSVRoundTrips) {
  // All three are fractions from 0 to 1 for ordinary colours; hue is a fraction of a full turn,
  // not degrees.
  float h, s, v;
  Color::RGBToHSV(Color::red, h, s, v);
  EXPECT_FLOAT_EQ(h, 0.0f);
  EXPECT_FLOAT_EQ(s, 1.0f);
  EXPECT_FLOAT_EQ(v, 1.0f);
  // Orange (1, 0.5, 0): hue 30 degrees = 1/12, fully saturated.
  Color::RGBToHSV({1, 0.5f, 0}, h, s, v);
  EXPECT_NEAR(h, 1.0f / 12.0f, 1e-6f);
  EXPECT_FLOAT_EQ(s, 1.0f);
  // (0.2, 0.4, 0.8): blue dominant, v = 0.8, s = (0.8 - 0.2) / 0.8 = 0.75,
  // h = (4 + (0.2 - 0.4) / 0.6) / 6 = (4 - 1/3) / 6 = 0.6111.
  Color::RGBToHSV({0.2f, 0.4f, 0.8f}, h, s, v);
  EXPECT_NEAR(h, 0.6111111f, 1e-5f);
  EXPECT_NEAR(s, 0.75f, 1e-6f);
  EXPECT_NEAR(v, 0.8f, 1e-6f);
  Color::RGBToHSV(Color::black, h, s, v);
  // Black has a maximum of 0, which saturation would divide by. The sum shows that no NaN comes
  // out.
  EXPECT_EQ(h + s + v, 0.0f);

  EXPECT_TRUE(Near(Color::HSVToRGB(1.0f / 3.0f, 1, 1), Color::green));
  EXPECT_TRUE(Near(Color::HSVToRGB(1.0f / 12.0f, 1, 1), {1, 0.5f, 0, 1}));
  EXPECT_TRUE(Near(Color::HSVToRGB(0.6111111f, 0.75f, 0.8f), {0.2f, 0.4f, 0.8f, 1}, 1e-5f));
  // With no saturation the hue has no effect and each channel equals the value.
  EXPECT_TRUE(Near(Color::HSVToRGB(0.5f, 0, 0.3f), {0.3f, 0.3f, 0.3f, 1}));
  EXPECT_TRUE(Near(Color::HSVToRGB(0.0f, 1, 2.0f), {2, 0, 0, 1}));             // HDR kept
  EXPECT_TRUE(Near(Color::HSVToRGB(0.0f, 1, 2.0f, false), {1, 0, 0, 1}));      // or clamped
  EXPECT_TRUE(Near(Color::HSVToRGB(1.0f + 1.0f / 3.0f, 1, 1), Color::green));  // hue wraps
}

TEST(ColorTest, Color32ConversionRoundsHalfToEvenAndClamps) {
  // 0.5 * 255 = 127.5 -> 128 (even); 0.25 * 255 = 63.75 -> 64; out-of-range values clamp.
  const Color32 c = Color(1, 0.5f, 0, 0.25f);
  EXPECT_EQ(c, Color32(255, 128, 0, 64));
  // Channels clamp before the conversion: 2 gives 255 and -1 gives 0.
  EXPECT_EQ(Color32(Color(2, -1, 0.5f, 1)), Color32(255, 0, 128, 255));
  // 0.3 * 255 = 76.5 -> 76 (even).
  EXPECT_EQ(Color32(Color(0.3f, 0, 0, 0)).r, 76);
  // Converting NaN to an integer is undefined in C++, so it needs a defined result of its own,
  // here 0.
  EXPECT_EQ(Color32(Color(std::numeric_limits<float>::quiet_NaN(), 0, 0, 0)).r, 0);
  // The engine's yellow is bytes (255, 235, 4): 0.92 * 255 = 234.6, 0.016 * 255 = 4.08.
  EXPECT_EQ(Color32(Color::yellow), Color32(255, 235, 4, 255));

  const Color back = Color32(255, 128, 0, 64);
  // The way back divides by 255, so 0.5 returns as 128 / 255, about 0.502: a round trip through
  // bytes is not exact.
  EXPECT_TRUE(Near(back, {1, 128.0f / 255, 0, 64.0f / 255}));
}

TEST(ColorTest, Color32LerpTruncates) {
  // 0 + (255 - 0) * 0.5 = 127.5 -> 127.
  EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(127, 127, 127, 127));
  EXPECT_EQ(Color32::Lerp({10, 20, 30, 40}, {20, 40, 60, 80}, 2.0f), Color32(20, 40, 60, 80));
  // 100 + 100 * 2 = 300 stops at 255, and below 100 - 200 = -100 stops at 0. Without the clamp,
  // the bytes would wrap around.
  EXPECT_EQ(Color32::LerpUnclamped({100, 100, 100, 100}, {200, 200, 200, 200}, 2.0f), Color32(255, 255, 255, 255));
  EXPECT_EQ(Color32::LerpUnclamped({100, 100, 100, 100}, {200, 200, 200, 200}, -2.0f), Color32(0, 0, 0, 0));
}

TEST(ColorTest, ParsesHtmlHexStrings) {
  struct Case {
    const char* text;
    Color expected;
  };
  // Hex strings have 3, 4, 6 or 8 digits, and those without alpha digits are opaque. In the short
  // form 8 becomes 0x88 = 136. Letter case is ignored in digits and in names.
  const Case cases[] = {
      {"#FF8000", Bytes(255, 128, 0)},
      {"#ff8000", Bytes(255, 128, 0)},
      {"#FF800080", Bytes(255, 128, 0, 128)},
      {"#00000000", Bytes(0, 0, 0, 0)},
      {"#F80", Bytes(255, 136, 0)},  // each digit doubled
      {"#F808", Bytes(255, 136, 0, 136)},
      {"#1a2B3c", Bytes(0x1A, 0x2B, 0x3C)},
      {"red", Color::red},
      {"Teal", Bytes(0, 128, 128)},
      {"LIGHTBLUE", Bytes(0xAD, 0xD8, 0xE6)},
      {"orange", Bytes(255, 165, 0)},
  };
  for (const Case& c : cases) {
    // No case expects magenta, so a parser that reports success without writing the colour is
    // caught.
    Color parsed = Color::magenta;
    EXPECT_TRUE(Color::TryParseHtmlString(c.text, parsed)) << c.text;
    EXPECT_TRUE(Near(parsed, c.expected)) << c.text;
  }
}

TEST(ColorTest, RejectsMalformedHtmlStringsAndKeepsTheColour) {
  // Covers wrong digit counts, a missing #, digits that aren't hex, an unknown name and stray
  // spaces, which are not trimmed. The "+" case matters because common number parsers accept a
  // sign.
  const char* bad[] = {"",       "#",     "FF8000",   "#GG0000",  "#FF80000", "#FF80000000", "#12",
                       "#12345", "rouge", " #FF8000", "#FF8000 ", "red ",     "#+F8000"};
  for (const char* text : bad) {
    Color parsed = Color::cyan;
    EXPECT_FALSE(Color::TryParseHtmlString(text, parsed)) << "'" << text << "'";
    // Callers can set a fallback colour first and rely on it surviving a failed parse.
    EXPECT_TRUE(Near(parsed, Color::cyan)) << text;
  }
}

TEST(ColorTest, ToHtmlStrings) {
  EXPECT_EQ(Color::ToHtmlStringRGB({1, 0.5f, 0}), "FF8000");  // 127.5 -> 128 = 0x80
  EXPECT_EQ(Color::ToHtmlStringRGBA({1, 0.5f, 0, 0}), "FF800000");
  EXPECT_EQ(Color::ToHtmlStringRGB({2, -1, 0.1f}), "FF001A");  // clamped; 25.5 -> 26 (even)
  Color parsed;
  // The output has no leading #, which the parser requires for hex, so it is added here. Colours
  // that start as whole bytes survive the round trip.
  ASSERT_TRUE(Color::TryParseHtmlString("#" + Color::ToHtmlStringRGBA(Bytes(12, 34, 56, 78)), parsed));
  EXPECT_TRUE(Near(parsed, Bytes(12, 34, 56, 78)));
}

TEST(ColorTest, ConvertsToAndFromVector4) {
  // The conversion is implicit in both directions and maps r, g, b, a to x, y, z, w in order.
  // Values above 1 pass through unclamped.
  const Vector4 v = Color(0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_TRUE(v == Vector4(0.1f, 0.2f, 0.3f, 0.4f));
  const Color c = Vector4(1, 2, 3, 4);
  EXPECT_TRUE(Near(c, {1, 2, 3, 4}));
}

TEST(ColorTest, FormattingAndIndexing) {
  EXPECT_EQ(Color::red.ToString(), "RGBA(1.000, 0.000, 0.000, 1.000)");
  EXPECT_EQ(Color32(255, 0, 10, 255).ToString(), "RGBA(255, 0, 10, 255)");
  // The capture has to exist before the bad index is used, or the error would not be recorded.
  LogCapture capture;
  Color c = Color::white;
  EXPECT_EQ(c[3], 1.0f);
  // Index 3 is alpha, the last valid one. Writing through index 4 logs an error and must not
  // change any of the four channels.
  c[4] = 0.0f;
  EXPECT_TRUE(Near(c, Color::white));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Invalid Color index 4"));
}

}  // namespace
}  // namespace engine
