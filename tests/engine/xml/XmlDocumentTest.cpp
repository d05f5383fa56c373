// The XML reader: walking a document, attributes, and the safe profile's refusals.

#include <gtest/gtest.h>

#include "engine/xml/XmlDocument.h"

namespace kivra::test {
namespace {

using engine::XmlDocument;
using engine::XmlElement;

// Parses XML held in strings and checks either the tree that comes out or the reason it was
// refused. The sample track below feeds the walking and serializing tests, whose expected values
// are read off its attributes, inline markup, CDATA and repeated siblings. Elements are handles
// reached from a document's root, and an empty handle stands for "not there". The refusals share
// one parameterized test driven by a table, while two small generators build documents at the
// depth and attribute limits and one past them.
constexpr const char* kTrack = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- a small ride -->
<track name="Vortex" loops="3" note="">
  <segment kind="lift" length="40"/>
  <segment kind="drop" length="55">steep <b>and</b> fast</segment>
  <station><![CDATA[Gate <1> & 2]]></station>
  <segment kind="loop"/>
</track>
)";

TEST(XmlDocumentTest, WalksAWellFormedDocument) {
  XmlDocument doc;
  ASSERT_TRUE(doc.Parse(kTrack)) << doc.error();
  EXPECT_TRUE(doc.valid());
  EXPECT_EQ(doc.error(), "");
  XmlElement root = doc.root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root.name(), "track");

  std::vector<std::string> kinds;
  // Children with a name filter keeps document order and skips the station between the segments.
  for (XmlElement s : root.Children("segment")) kinds.push_back(s.AttributeOr("kind", "?"));
  EXPECT_EQ(kinds, (std::vector<std::string>{"lift", "drop", "loop"}));
  std::vector<std::string> all;
  for (XmlElement c : root.Children()) all.push_back(c.name());
  EXPECT_EQ(all, (std::vector<std::string>{"segment", "segment", "station", "segment"}));

  EXPECT_EQ(root.FirstChild("segment").Attribute("kind"), "lift");
  // Text() joins the text of nested elements as well: "steep " + "and" + " fast".
  EXPECT_EQ(root.Children("segment")[1].Text(), "steep and fast");
  // CDATA content is taken literally, so "<1>" and "&" arrive as plain characters.
  EXPECT_EQ(root.FirstChild("station").Text(), "Gate <1> & 2");
  EXPECT_EQ(root.FirstChild("segment").Text(), "");
  // Attributes keep their order in the source, and the empty note is listed instead of dropped.
  const std::vector<std::pair<std::string, std::string>> attrs = {{"name", "Vortex"}, {"loops", "3"}, {"note", ""}};
  EXPECT_EQ(root.Attributes(), attrs);
  EXPECT_TRUE(root.HasAttributes());
  EXPECT_FALSE(root.FirstChild("station").HasAttributes());
}

TEST(XmlDocumentTest, AbsentAndEmptyAttributesDiffer) {
  XmlDocument doc;
  ASSERT_TRUE(doc.Parse(R"(<a empty="" full="x"/>)")) << doc.error();
  XmlElement a = doc.root();
  EXPECT_EQ(a.Attribute("empty"), std::optional<std::string>(""));
  EXPECT_EQ(a.Attribute("full"), std::optional<std::string>("x"));
  EXPECT_EQ(a.Attribute("absent"), std::nullopt);
  // The fallback stands in for an absent attribute only; one that is present but empty gives its
  // empty value.
  EXPECT_EQ(a.AttributeOr("empty", "fallback"), "");
  EXPECT_EQ(a.AttributeOr("absent", "fallback"), "fallback");
  EXPECT_EQ(a.Attribute("FULL"), std::nullopt);  // names are case-sensitive
}

TEST(XmlDocumentTest, EmptyHandlesChainWithoutChecks) {
  XmlDocument doc;
  ASSERT_TRUE(doc.Parse("<a><b/></a>"));
  // A lookup on an empty handle gives another empty handle, so a caller can chain through optional
  // elements and test once at the end.
  XmlElement missing = doc.root().FirstChild("nope").FirstChild("deeper");
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.name(), "");
  EXPECT_EQ(missing.Attribute("x"), std::nullopt);
  EXPECT_EQ(missing.AttributeOr("x", "d"), "d");
  EXPECT_TRUE(missing.Children().empty());
  EXPECT_EQ(missing.Text(), "");
  EXPECT_FALSE(missing.HasAttributes());
  EXPECT_FALSE(XmlDocument().root());  // nothing parsed yet
}

TEST(XmlDocumentTest, PredefinedEntitiesAndNumericReferencesExpand) {
  XmlDocument doc;
  ASSERT_TRUE(doc.Parse(R"(<a t="&quot;&apos;&#x41;">&lt;&gt;&amp;&#65;&#x263A;&#128512;</a>)")) << doc.error();
  // Decimal and hexadecimal references both become UTF-8: 65 is "A", and 128512 is 0x1F600, which
  // lies beyond the 16-bit range.
  EXPECT_EQ(doc.root().Text(), "<>&A\u263A\U0001F600");
  EXPECT_EQ(doc.root().Attribute("t"), "\"'A");
}

// Parse judges only whether the text is well formed and within its limits. A document with an
// unexpected root name is valid, so callers must compare the name themselves.
TEST(XmlDocumentTest, WrongRootIsTheCallersToCheck) {
  XmlDocument doc;
  ASSERT_TRUE(doc.Parse("<coaster/>"));
  EXPECT_NE(doc.root().name(), "track");
  EXPECT_TRUE(doc.valid());
}

TEST(XmlDocumentTest, ParsingAgainReplacesTheContent) {
  XmlDocument doc;
  ASSERT_TRUE(doc.Parse("<first/>"));
  // A failed parse also discards the earlier tree, so no stale root can be read, and the same
  // object can parse again afterwards.
  EXPECT_FALSE(doc.Parse("<broken>"));
  EXPECT_FALSE(doc.root());
  ASSERT_TRUE(doc.Parse("<second/>"));
  EXPECT_EQ(doc.root().name(), "second");
  // The content travels with the move; a fresh root is taken from the new owner.
  XmlDocument moved = std::move(doc);
  EXPECT_EQ(moved.root().name(), "second");
}

struct Refusal {
  // Becomes part of the test's name, so it must be unique in the table and hold only characters
  // that gtest accepts there.
  const char* label;
  // Owns its text because some inputs are generated at run time.
  std::string text;
  const char* reason;  // a part of error()
};

class XmlSafetyTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(XmlSafetyTest, RefusesTheDocument) {
  // A refusal must be complete: no success, no valid flag and no partial tree, with an error that
  // contains the expected reason.
  const Refusal& c = GetParam();
  XmlDocument doc;
  EXPECT_FALSE(doc.Parse(c.text));
  EXPECT_FALSE(doc.valid());
  EXPECT_FALSE(doc.root());
  EXPECT_NE(doc.error().find(c.reason), std::string::npos) << "error: " << doc.error();
}

// All opening tags come first, then as many closing ones, so the depth equals the argument:
// Nested(2) is "<n><n></n></n>".
std::string Nested(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "<n>";
  for (int i = 0; i < depth; ++i) s += "</n>";
  return s;
}

// The names are numbered so that they differ; otherwise the check for repeated attributes would
// refuse the text before the count mattered. WithAttributes(2) gives `<a a0="" a1=""/>`.
std::string WithAttributes(int count) {
  std::string s = "<a";
  for (int i = 0; i < count; ++i) s += " a" + std::to_string(i) + "=\"\"";
  return s + "/>";
}

// Each level repeats the one below ten times, so lol3 would expand to 10 * 10 = 100 copies of
// "lol". The expected reason is the DOCTYPE itself, so the refusal does not depend on how large
// the expansion is.
const char* kBillionLaughs = R"(<?xml version="1.0"?>
<!DOCTYPE lolz [
 <!ENTITY lol "lol">
 <!ENTITY lol2 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
 <!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
]>
<lolz>&lol3;</lolz>)";

INSTANTIATE_TEST_SUITE_P(
    Xml, XmlSafetyTest,
    ::testing::Values(Refusal{"BillionLaughs", kBillionLaughs, "<!DOCTYPE>"},
                      Refusal{"ExternalEntity", R"(<!DOCTYPE a SYSTEM "file:///etc/passwd"><a/>)", "<!DOCTYPE>"},
                      // An undefined entity is refused, not left in the text as "&foo;".
                      Refusal{"UndefinedEntity", "<a>&foo;</a>", "undefined entity '&foo;'"},
                      Refusal{"UndefinedEntityInAttribute", R"(<a b="&nbsp;"/>)", "undefined entity '&nbsp;'"},
                      Refusal{"BareAmpersand", "<a>fish & chips</a>", "'&'"},
                      Refusal{"NulReference", "<a>&#0;</a>", "character XML does not allow"},
                      Refusal{"SurrogateReference", "<a>&#xD800;</a>", "character XML does not allow"},
                      Refusal{"OutOfRangeReference", "<a>&#99999999999999999999;</a>", "character XML does not allow"},
                      Refusal{"EmptyReference", "<a>&#x;</a>", "malformed character reference"},
                      Refusal{"ProcessingInstruction", "<?xml-stylesheet href='x'?><a/>", "processing instruction"},
                      Refusal{"NestedProcessingInstruction", "<a><?php run() ?></a>", "processing instruction"},
                      Refusal{"LateDeclaration", "<a/><?xml version='1.0'?>", "declaration"},
                      Refusal{"TooDeep", Nested(65), "deeper than 64"},
                      Refusal{"TooManyAttributes", WithAttributes(257), "more than 256 attributes"},
                      Refusal{"DuplicateAttribute", R"(<a x="1" x="2"/>)", "repeats attribute 'x'"},
                      Refusal{"TwoRoots", "<a/><b/>", "more than one root"},
                      Refusal{"NoRoot", "  <!-- only a comment -->", "No document element"},
                      Refusal{"EmptyText", "", "No document element"},
                      Refusal{"TextOutsideRoot", "junk<a/>", "outside the root"},
                      Refusal{"MismatchedTags", "<a>\n<b></a>", "line 2"}, Refusal{"Unclosed", "<a><b>", "mismatch"},
                      Refusal{"LessThanInAttribute", R"(<a b="<c"/>)", "'<' in an attribute value"},
                      Refusal{"InvalidUtf8", "<a>\xff\xfe</a>", "invalid UTF-8"},
                      Refusal{"OverlongUtf8", "<a>\xc0\xaf</a>", "invalid UTF-8"},
                      Refusal{"ControlCharacter", "<a>\x01</a>", "U+0001"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.label); });

// Together with the TooDeep and TooManyAttributes rows, this fixes both edges: 64 and 256 pass, 65
// and 257 do not.
TEST(XmlDocumentTest, DepthAndAttributeLimitsAreInclusive) {
  XmlDocument doc;
  EXPECT_TRUE(doc.Parse(Nested(64))) << doc.error();
  EXPECT_TRUE(doc.Parse(WithAttributes(256))) << doc.error();
}

TEST(XmlDocumentTest, SizeLimitIsSettable) {
  // The tags add 7 bytes to a text that already fills the default limit, giving 1048583 against
  // 1048576.
  const std::string big = "<a>" + std::string(XmlDocument::kDefaultMaxBytes, 'x') + "</a>";
  XmlDocument doc;
  EXPECT_FALSE(doc.Parse(big));
  EXPECT_NE(doc.error().find("over the limit of 1048576"), std::string::npos) << doc.error();

  doc.SetMaxBytes(2 * XmlDocument::kDefaultMaxBytes);
  EXPECT_TRUE(doc.Parse(big)) << doc.error();

  // The first text is exactly 8 bytes and passes; one more digit makes 9 and is refused. The limit
  // counts the whole text, tags included, and stays set between calls.
  doc.SetMaxBytes(8);
  EXPECT_TRUE(doc.Parse("<a>1</a>"));
  EXPECT_FALSE(doc.Parse("<a>12</a>"));
}

TEST(XmlDocumentTest, ByteOrderMarkAndCommentsAreFine) {
  XmlDocument doc;
  // The declaration still counts as the start of the document when a byte order mark precedes it.
  // A bare "&" or "<" is harmless inside a comment, and a comment may follow the root.
  EXPECT_TRUE(doc.Parse("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<a><!-- & < --></a>\n<!-- after -->")) << doc.error();
  EXPECT_EQ(doc.root().name(), "a");
}

TEST(XmlDocumentTest, SerializesAnElementAsCompactStableText) {
  XmlDocument doc;
  ASSERT_TRUE(doc.Parse(kTrack)) << doc.error();
  XmlElement drop = doc.root().Children("segment")[1];
  // Spaces inside the mixed content belong to the text, so they come back unchanged.
  EXPECT_EQ(drop.Serialize(), R"(<segment kind="drop" length="55">steep <b>and</b> fast</segment>)");
  EXPECT_EQ(doc.root().FirstChild("station").Serialize(), "<station><![CDATA[Gate <1> & 2]]></station>");
  EXPECT_EQ(XmlElement().Serialize(), "");

  // Escaped on the way out, so the text reads back as the same element.
  XmlDocument quoted;
  ASSERT_TRUE(quoted.Parse(R"(<c title="A &amp; &quot;B&quot; &lt;1&gt;" x='y'/>)")) << quoted.error();
  const std::string text = quoted.root().Serialize();
  // Not a copy of the input: "&gt;" comes out as a plain ">", which is legal in an attribute
  // value, and the single quotes around y become double ones.
  EXPECT_EQ(text, R"(<c title="A &amp; &quot;B&quot; &lt;1>" x="y"/>)");
  XmlDocument again;
  ASSERT_TRUE(again.Parse(text)) << again.error();
  // Serializing the reparsed text gives the same string, so the output form is stable after one
  // pass.
  EXPECT_EQ(again.root().Serialize(), text);
  EXPECT_EQ(again.root().AttributeOr("title", ""), "A & \"B\" <1>");
}

}  // namespace
}  // namespace kivra::test
