// Masking bad words in names other users wrote.

#include <gtest/gtest.h>

#include "online/wordfilter/WordMasker.h"

namespace kivra::test {
namespace {

using TRX::Online::WordMasker;

// Exercises the masker on its own, without an engine. The shared list mixes a comment, a blank
// line, padding and a carriage return with the four word forms: plain, open at the end, open at
// the start and open at both ends. Words are added first, then texts are masked or tested.
WordMasker Masker() {
  WordMasker m;
  m.AddList("# comment\n\nbad\nworse*\n*ugly\n  *vile*  \r\n");
  return m;
}

TEST(WordMaskerTest, MasksListedWordsAndKeepsEverythingElse) {
  const WordMasker m = Masker();
  EXPECT_EQ(m.size(), 4u);
  struct Case {
    const char* text;
    const char* masked;
  };
  // A star lets the entry match more letters on that side: 'worse*' covers 'worsened' but not
  // 'unworse', and the whole word is masked, here with eight stars. Underscores and hyphens
  // separate words.
  const Case cases[] = {
      {"a bad ride", "a *** ride"},
      {"BAD, Bad and bAd!", "***, *** and ***!"},
      {"badge and abad", "badge and abad"},  // whole words only
      {"worsened worse", "******** *****"},
      {"unworse", "unworse"},
      {"so ugly, butugly", "so ****, *******"},
      {"uglymug", "uglymug"},
      {"devilish", "devilish"},
      {"revile revileful", "****** *********"},
      {"", ""},
      {"   ", "   "},
      {"bad_bad-bad", "***_***-***"},
      {"caf\xC3\xA9 bad", "caf\xC3\xA9 ***"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(m.ReplaceAll(c.text), c.masked) << c.text;
    // Contains must be true exactly when ReplaceAll changes the text.
    EXPECT_EQ(m.Contains(c.text), std::string(c.text) != c.masked) << c.text;
  }
}

TEST(WordMaskerTest, TheMaskIsConfigurableAndCountsCharactersNotBytes) {
  WordMasker m;
  ASSERT_TRUE(m.AddWord("b\xC3\xA4r"));  // "bär"
  m.SetMask("#");
  // The word has three letters in four bytes, and its capital umlaut still matches the lower-case
  // entry.
  EXPECT_EQ(m.ReplaceAll("ein B\xC3\xA4r"), "ein ###");
  m.SetMask("\xE2\x80\xA2");  // a bullet
  EXPECT_EQ(m.ReplaceAll("b\xC3\xA4r"), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
  // An empty mask would delete words, so the default star returns.
  m.SetMask("");
  EXPECT_EQ(m.mask(), "*");
}

TEST(WordMaskerTest, EntriesThatAreNotOneWordAreRefused) {
  WordMasker m;
  for (const char* entry : {"", "*", "**", "two words", "semi;colon"}) EXPECT_FALSE(m.AddWord(entry)) << entry;
  EXPECT_EQ(m.size(), 0u);
  EXPECT_EQ(m.ReplaceAll("two words"), "two words");
  EXPECT_TRUE(m.AddWord("Mixed"));
  EXPECT_EQ(m.ReplaceAll("mixed MIXED"), "***** *****");
  m.Clear();
  EXPECT_EQ(m.ReplaceAll("mixed"), "mixed");
}

}  // namespace
}  // namespace kivra::test
