// The device's link opener: which links it opens, what it records of them, and what it refuses.

#include <gtest/gtest.h>

#include <string>

#include "services/device/Links.h"
#include "services/outbox/JsonLinesFile.h"
#include "services/outbox/Outbox.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using services::Links;

// One link and whether the opener should accept it; the rule is tested on the text alone, without
// an engine or anything being opened.
struct LinkCase {
  const char* url;
  bool opens;
};

class LinkRuleTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkRuleTest, OnlyWebAndMailLinksOpen) {
  EXPECT_EQ(Links::IsAllowed(GetParam().url), GetParam().opens) << GetParam().url;
}

// The near misses fix the rule's edges: the scheme matches in any letter case but must match whole
// ("httpx" fails), web links need the "//", something must follow the scheme, and a blank or line
// break anywhere refuses the link. A link without a scheme is refused, not completed.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkRuleTest,
    ::testing::Values(LinkCase{"https://play.google.com/store/apps/details?id=com.zentor.kivra", true},
                      LinkCase{"http://example.com/", true}, LinkCase{"HTTPS://Example.com/Path", true},
                      LinkCase{"mailto:support@example.com?subject=Hi", true}, LinkCase{"", false},
                      LinkCase{"javascript:alert(1)", false}, LinkCase{"file:///etc/passwd", false},
                      LinkCase{"intent://scan/#Intent;scheme=zxing;end", false},
                      LinkCase{"content://media/external", false}, LinkCase{"data:text/html,<b>x</b>", false},
                      LinkCase{"market://details?id=x", false}, LinkCase{"httpx://example.com", false},
                      LinkCase{"https:example.com", false}, LinkCase{"https://", false}, LinkCase{"mailto:", false},
                      LinkCase{"www.example.com", false}, LinkCase{"https://example.com/a b", false},
                      LinkCase{"https://example.com/\n; rm -rf /", false}, LinkCase{"//example.com", false}));

TEST(LinksTest, AnOpenedLinkIsLoggedAndRecordedInTheOutbox) {
  EngineHarness h;
  h.Step();
  ASSERT_TRUE(Links::Open("https://example.com/more-games?src=kivra"));
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Info, "Opening link: https://example.com/more-games?src=kivra"));

  auto entries = services::Outbox::Current().Entries("link.open");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["url"], "https://example.com/more-games?src=kivra");
  // The entries above come from memory; reading the file as well shows that the same record
  // reached the disk while the engine was still running.
  auto lines = services::JsonLinesFile::ReadAll(h.dataDir() / services::Outbox::kFileName);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["kind"], "link.open");
  EXPECT_EQ(lines[0]["url"], "https://example.com/more-games?src=kivra");
}

TEST(LinksTest, ARefusedLinkIsLoggedPrintablyAndNotRecorded) {
  EngineHarness h;
  EXPECT_FALSE(Links::Open("javascript:alert(1)\r\nInjected"));
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "Link not opened"));
  // The carriage return and the line feed each become '?', so a refused link cannot start a log
  // line of its own.
  EXPECT_TRUE(h.log().Contains("javascript:alert(1)??Injected"));
  EXPECT_TRUE(services::Outbox::Current().Entries("link.open").empty());
  // The outbox file does not even exist: a refusal writes nothing, and starting the engine does
  // not create the file.
  EXPECT_FALSE(std::filesystem::exists(h.dataDir() / services::Outbox::kFileName));
}

}  // namespace
}  // namespace kivra::test
