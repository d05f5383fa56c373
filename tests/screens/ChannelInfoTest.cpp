// The channel catalogue's records: attribute defaults and value rules, tags, the store and
// experience-ad filters, the keep rule, and the new/updated marks in stored preferences.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "screens/catalogue/ChannelInfo.h"
#include "screens/support/CatalogueWorld.h"

namespace kivra::test {
namespace {

using Type = ContentInfo::ContentInfoType;
using Player = ContentInfo::PlayerType;

// Checks how the text of one channel element becomes a record or is dropped. Parse first applies
// the store and experience-ad filters, then stores the text under the channel's title, and applies
// the keep rule last, so the stored text shows how far a dropped channel got. Build settings come
// from the profile, which a test must change before LaunchQuiet starts the app.
class ChannelInfoTest : public CatalogueWorld {
 protected:
  std::optional<ChannelInfo> Parse(const std::string& xml, bool allowEmpty = false) {
    return ChannelInfo::Parse(xml, allowEmpty);
  }
  static std::string Stored(const std::string& title) {
    // The fallback text tells a key that was never written from one holding an empty string.
    return engine::PlayerPrefs::GetString(std::string(ChannelInfo::kChannelKeyPrefix) + title, "<none>");
  }
};

TEST_F(ChannelInfoTest, AbsentAttributesTakeTheirDefaults) {
  LaunchQuiet();
  // The ride id alone satisfies the keep rule, and the bare content element yields one item made
  // up entirely of defaults.
  auto c = Parse(R"(<channel trx="ride-7"><content/></channel>)");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->title, "Channel ?");
  EXPECT_EQ(c->icon, "default");
  EXPECT_EQ(c->actionLabel, "More Info");
  EXPECT_EQ(c->action, "");
  EXPECT_EQ(c->scene, "");
  EXPECT_TRUE(c->randomize);
  EXPECT_TRUE(c->allowad);
  EXPECT_FALSE(c->isFavs);
  EXPECT_EQ(c->orientation, 180);
  EXPECT_TRUE(c->isTRX);
  EXPECT_EQ(c->trx, "ride-7");
  ASSERT_EQ(c->content.size(), 1u);
  const ContentInfo& item = c->content[0];
  EXPECT_FLOAT_EQ(item.startSeek, -1.0f);
  EXPECT_EQ(item.url, "");
  EXPECT_EQ(item.quality, 720);
  EXPECT_EQ(item.type, Type::Video360);
  EXPECT_EQ(item.playerType, Player::UseDefault);
}

TEST_F(ChannelInfoTest, ValuesFollowTheValueRules) {
  LaunchQuiet();
  struct Case {
    const char* attributes;
    bool randomize;
    int orientation;
    float start;
    int quality;
  };
  // Only 'false', in any case, switches randomize off; 'yes' leaves it on. Numbers may have spaces
  // around them and a sign, but one that is malformed or too large gives the default: '9x' and
  // '99999999999' both end as 180. A start of '1.5e1' reads as 15, while 'nan' is refused and
  // gives -1.
  const Case cases[] = {
      {R"(randomize="false" orientation="90")", false, 90, -1, 720},
      {R"(randomize="TRUE" orientation=" 270 ")", true, 270, -1, 720},
      {R"(randomize="yes" orientation="9x")", true, 180, -1, 720},
      {R"(randomize="FaLsE" orientation="99999999999")", false, 180, -1, 720},
      {R"(orientation="-90" start=" 12.5 " quality="+1080")", true, -90, 12.5f, 1080},
      {R"(start="1.5e1" quality="1,5")", true, 180, 15.0f, 720},
      {R"(start="abc" quality="")", true, 180, -1, 720},
      {R"(start="nan")", true, 180, -1, 720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    // Channel attributes and content attributes share the element text here.
    const std::string xml =
        std::string("<channel title=\"t\" ") + c.attributes + "><content " + c.attributes + " url=\"u\"/></channel>";
    auto channel = Parse(xml);
    ASSERT_TRUE(channel);
    EXPECT_EQ(channel->randomize, c.randomize);
    EXPECT_EQ(channel->orientation, c.orientation);
    EXPECT_FLOAT_EQ(channel->content[0].startSeek, c.start);
    EXPECT_EQ(channel->content[0].quality, c.quality);
  }
  // A text attribute that is present keeps its value, also when empty.
  auto c = Parse(R"(<channel title="" icon="" actionlabel="" scene="s"/>)");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->title, "");
  EXPECT_EQ(c->icon, "");
  EXPECT_EQ(c->actionLabel, "");
}

TEST_F(ChannelInfoTest, TagsAreReadInAnyCaseAndUnknownOnesAreTheFirst) {
  struct Case {
    const char* tag;
    Type type;
  };
  // These readers are static and work without a launched app. An unknown or empty tag is not an
  // error but falls back to Video360.
  for (const Case& c :
       {Case{"video-2d", Type::Video2D}, Case{"IMAGE", Type::Image}, Case{"Audio", Type::MusicAudio},
        Case{"trx", Type::TrxRide}, Case{"vrad", Type::VRAd}, Case{"bogus", Type::Video360}, Case{"", Type::Video360}})
    EXPECT_EQ(ChannelInfo::ParseTypeTag(c.tag), c.type) << c.tag;
  struct PlayerCase {
    const char* tag;
    Player player;
  };
  // For the player the fallback is UseDefault.
  for (const PlayerCase& c : {PlayerCase{"360", Player::Surround360}, PlayerCase{"Cinema360", Player::Cinema360},
                              PlayerCase{"emulated360", Player::Emulate2dTo360}, PlayerCase{"club360", Player::Club360},
                              PlayerCase{"x", Player::UseDefault}})
    EXPECT_EQ(ChannelInfo::ParsePlayerTypeTag(c.tag), c.player) << c.tag;
}

TEST_F(ChannelInfoTest, TheStoreFilterLooksForTheLowerCaseStoreName) {
  LaunchQuiet();  // a Google Play build
  struct Case {
    const char* store;
    bool kept;
  };
  // The attribute is searched as plain text for 'googleplay', so 'xgoogleplayx' passes. It is not
  // lowered first, which is why 'GooglePlay' is dropped. An empty attribute means no restriction.
  for (const Case& c : {Case{"", true}, Case{"googleplay;amazon", true}, Case{"amazon", false},
                        Case{"GooglePlay", false}, Case{"xgoogleplayx", true}})
    EXPECT_EQ(Parse(std::string("<channel scene=\"s\" store=\"") + c.store + "\"/>").has_value(), c.kept) << c.store;
}

TEST_F(ChannelInfoTest, AnAppStoreBuildKeepsAppStoreTVChannels) {
  profile["target"] = "AppStore";
  LaunchQuiet();
  // 'appstoretv' contains 'appstore', so the same text search keeps it.
  EXPECT_TRUE(Parse(R"(<channel scene="s" store="appstoretv"/>)"));
  EXPECT_FALSE(Parse(R"(<channel scene="s" store="googleplay"/>)"));
}

TEST_F(ChannelInfoTest, ChannelsThatNeedExperienceAdsNeedThemSwitchedOn) {
  // This has to be set before the launch.
  profile["enableExperienceAds"] = false;
  LaunchQuiet();
  // The requirement is found inside a longer list; other requirements, such as 'gyro' below, drop
  // nothing.
  EXPECT_FALSE(Parse(R"(<channel title="ad" requires="vrad,x"><content url="u"/></channel>)"));
  EXPECT_TRUE(Parse(R"(<channel title="other" requires="gyro"><content url="u"/></channel>)"));
  // Dropped before its text is stored.
  EXPECT_EQ(Stored("ad"), "<none>");
}

TEST_F(ChannelInfoTest, WithExperienceAdsAChannelNeedingThemIsKept) {
  LaunchQuiet();  // the ad tests' profile has experience ads on
  auto c = Parse(R"(<channel title="ad" requires="vrad"><content url="u" type="vrad"/></channel>)");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->requires_, "vrad");
}

TEST_F(ChannelInfoTest, TheKeepRuleWantsARideContentOrAScene) {
  LaunchQuiet();
  EXPECT_FALSE(Parse(R"(<channel title="empty"/>)"));
  // The second argument lifts the keep rule for callers that accept a channel with nothing to
  // open.
  EXPECT_TRUE(Parse(R"(<channel title="empty"/>)", true));
  EXPECT_TRUE(Parse(R"(<channel title="ride" trx="r1"/>)"));
  EXPECT_TRUE(Parse(R"(<channel title="scene" scene="steelrider"/>)"));
  // A content element counts even without a url.
  EXPECT_TRUE(Parse(R"(<channel title="video"><content/></channel>)"));
  // Dropped by the keep rule, but stored.
  EXPECT_EQ(Stored("empty"), R"(<channel title="empty"/>)");
}

TEST_F(ChannelInfoTest, TextThatIsNoChannelDocumentGivesNone) {
  LaunchQuiet();
  // Besides empty and plain text, these are an unclosed root, two roots and a document type that
  // declares an entity. Each has a scene where it can, so the keep rule is not what rejects it.
  for (const char* text : {"", "not xml", "<channel scene=\"s\">", "<a scene=\"s\"/><b/>",
                           R"(<!DOCTYPE c [<!ENTITY e "x">]><channel scene="&e;"/>)"})
    EXPECT_FALSE(Parse(text)) << text;
}

TEST_F(ChannelInfoTest, MarksCompareWithTheTextOfThePreviousRead) {
  LaunchQuiet();
  // Both flags start as true so that the call has to clear them itself.
  bool isNew = true;
  bool isUpdated = true;
  // No catalogue read before: no marks, but the text is stored.
  ChannelInfo::GetFreshState("A", "<channel title=\"A\"/>", isNew, isUpdated);
  EXPECT_FALSE(isNew || isUpdated);
  EXPECT_EQ(Stored("A"), "<channel title=\"A\"/>");

  // The history key says that a catalogue has been read before; only then does a missing or
  // different stored text mean anything.
  engine::PlayerPrefs::SetInt(ChannelInfo::kHistoryKey, 1);
  ChannelInfo::GetFreshState("A", "<channel title=\"A\"/>", isNew, isUpdated);
  EXPECT_FALSE(isNew || isUpdated);
  // Each call also stores the text it was given, so this one differs from the previous call's text
  // and marks an update.
  ChannelInfo::GetFreshState("A", R"(<channel title="A" icon="x"/>)", isNew, isUpdated);
  EXPECT_TRUE(isUpdated);
  EXPECT_FALSE(isNew);
  // Nothing is stored under this title yet, which makes the channel new and not updated.
  ChannelInfo::GetFreshState("B", "<channel title=\"B\"/>", isNew, isUpdated);
  EXPECT_TRUE(isNew);
  EXPECT_FALSE(isUpdated);
  // Two channels of one title share the key: the later text remains.
  ChannelInfo::GetFreshState("B", R"(<channel title="B" n="2"/>)", isNew, isUpdated);
  EXPECT_EQ(Stored("B"), "<channel title=\"B\" n=\"2\"/>");
}

}  // namespace
}  // namespace kivra::test
