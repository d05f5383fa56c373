// The shared text rules: ASCII letters only, whatever the locale.

#include "engine/util/AsciiText.h"

#include <gtest/gtest.h>

#include <clocale>

namespace engine {
namespace {

TEST(AsciiTextTest, CaseRulesTouchOnlyAsciiLetters) {
  EXPECT_EQ(AsciiText::ToLower("Kivra_GooglePlay-2.0"), "kivra_googleplay-2.0");
  EXPECT_EQ(AsciiText::ToUpper("split"), "SPLIT");
  // Bytes beyond ASCII stay as they are (an "I" with a dot, in UTF-8).
  EXPECT_EQ(AsciiText::ToLower("\xC4\xB0X"), "\xC4\xB0x");
  EXPECT_TRUE(AsciiText::EqualsIgnoreCase("Content-Length", "content-LENGTH"));
  EXPECT_FALSE(AsciiText::EqualsIgnoreCase("email", "emails"));
  EXPECT_FALSE(AsciiText::EqualsIgnoreCase("\xC3\x89", "\xC3\xA9"));  // É and é are not ASCII letters
}

TEST(AsciiTextTest, TheLocaleChangesNothing) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  if (std::setlocale(LC_ALL, "tr_TR.UTF-8") == nullptr) std::setlocale(LC_ALL, "C.UTF-8");
  EXPECT_EQ(AsciiText::ToLower("TITLE"), "title");
  EXPECT_TRUE(AsciiText::EqualsIgnoreCase("id", "ID"));
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(AsciiTextTest, TrimDropsAsciiWhiteSpaceAtBothEnds) {
  EXPECT_EQ(AsciiText::Trim(" \t\r\n\f\v value  x \r\n"), "value  x");
  EXPECT_EQ(AsciiText::Trim("   "), "");
  EXPECT_EQ(AsciiText::Trim(""), "");
  EXPECT_EQ(AsciiText::Trim("\xC2\xA0x"), "\xC2\xA0x");  // a no-break space is not ASCII
}

TEST(AsciiTextTest, CharacterClassesAndHexValues) {
  struct Case {
    char c;
    bool letter, digit, hex;
    int value;
  };
  for (const auto& c :
       {Case{'a', true, false, true, 10}, Case{'F', true, false, true, 15}, Case{'g', true, false, false, -1},
        Case{'7', false, true, true, 7}, Case{'_', false, false, false, -1}, Case{'\xE9', false, false, false, -1}}) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(AsciiText::IsLetter(c.c), c.letter);
    EXPECT_EQ(AsciiText::IsDigit(c.c), c.digit);
    EXPECT_EQ(AsciiText::IsLetterOrDigit(c.c), c.letter || c.digit);
    EXPECT_EQ(AsciiText::IsHexDigit(c.c), c.hex);
    EXPECT_EQ(AsciiText::HexValue(c.c), c.value);
  }
}

}  // namespace
}  // namespace engine
