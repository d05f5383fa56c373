// Reading the online settings file's properties: filters, first value wins, skipped entries,
// and the warnings for missing and invalid files.

#include <gtest/gtest.h>

#include "framework/core/ZtApi.h"
#include "framework/settings/CoreSettings.h"
#include "framework/settings/Settings.h"
#include "services/device/LocalDevice.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using Zentor::Settings;
using Zentor::ZtApi;
using Map = std::map<std::string, std::string>;

// Feeds literal documents straight to the step that reads the properties, without any download,
// and compares the process-wide map it fills. An entry counts when it is complete and its profile
// and platform filters match, and a name already in the map is not overwritten. The harness
// supplies the device that decides the platform and the log that holds the warnings. No frames are
// stepped, because the map is filled when the call returns.
constexpr const char* kNotAvailable = "[zen-tor] online settings not available or time-out on request!";
constexpr const char* kInvalid = "[zen-tor] online settings file was invalid!";

class OnlineSettingsApplyTest : public ::testing::Test {
 protected:
  Map Apply(const std::string& text) {
    // Emptied first because existing values win: anything left from an earlier call would hide
    // what this text gives.
    Settings::onlineSettings().clear();
    ZtApi::ApplyOnlineSettings(text, Zentor::CoreSettings::Load());
    // Returned by value, so a result stays as it was when a later call clears the shared map.
    return Settings::onlineSettings();
  }
  EngineHarness h;
};

// For zt_msg_text the first entry names another profile and is skipped, the second matches
// although its case differs, and the third comes too late. For debugFPS the AndroidTV entry does
// not apply to the default device, so the later one supplies "false". The semicolon in zt_ab is
// kept as plain text.
TEST_F(OnlineSettingsApplyTest, FirstApplicableEntryOfANameWins) {
  const Map got = Apply(R"(<settings><properties>
      <prop name="zt_msg_text" value="for the builder" profile="kivratrx_googleplay"/>
      <prop name="zt_msg_text" value="for this profile" profile="KIVRA_GooglePlay"/>
      <prop name="zt_msg_text" value="for everyone"/>
      <prop name="debugFPS" value="true" platform="AndroidTV"/>
      <prop name="debugFPS" value="false" platform=""/>
      <prop name="zt_ab" value="a;b" profile="" platform="android"/>
    </properties></settings>)");
  EXPECT_EQ(got, (Map{{"zt_msg_text", "for this profile"}, {"debugFPS", "false"}, {"zt_ab", "a;b"}}));
}

TEST_F(OnlineSettingsApplyTest, PlatformFilterFollowsTheDeviceType) {
  // Has to be set before Apply(), which picks the platform while reading. A television matches
  // "AndroidTV" but not "android", so phoneOnly is left out and the first debugFPS entry now wins.
  services::LocalDevice::Current().SetUiModeType(services::Device::kUiModeTelevision);
  const Map got = Apply(R"(<settings><properties>
      <prop name="debugFPS" value="true" platform="AndroidTV"/>
      <prop name="debugFPS" value="false"/>
      <prop name="phoneOnly" value="1" platform="android"/>
    </properties></settings>)");
  EXPECT_EQ(got, (Map{{"debugFPS", "true"}}));
}

// An entry needs both a name and a value attribute, and elements other than prop are ignored.
// Entities are decoded on the way: the character reference U+263A arrives as the three UTF-8 bytes
// E2 98 BA.
TEST_F(OnlineSettingsApplyTest, IncompleteEntriesAreSkipped) {
  const Map got = Apply(R"(<settings><properties>
      <prop/>
      <prop name="no_value"/>
      <prop value="no name"/>
      <prop name="empty" value=""/>
      <prop name="escaped" value="a &amp; b &lt;c&gt; &#x263A;"/>
      <other name="ignored" value="x"/>
    </properties></settings>)");
  EXPECT_EQ(got, (Map{{"empty", ""}, {"escaped", "a & b <c> \xE2\x98\xBA"}}));
}

TEST_F(OnlineSettingsApplyTest, EarlierValuesOfTheProcessAreKept) {
  // Seeds the map by hand and bypasses Apply(), which would clear the seeded value before the text
  // is read.
  Settings::onlineSettings() = {{"kept", "first"}};
  ZtApi::ApplyOnlineSettings(R"(<settings><properties><prop name="kept" value="second"/></properties></settings>)",
                             Zentor::CoreSettings::Load());
  EXPECT_EQ(Settings::onlineSettings()["kept"], "first");
}

TEST_F(OnlineSettingsApplyTest, EmptyTextIsReportedAsNotAvailable) {
  EXPECT_TRUE(Apply("").empty());
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, kNotAvailable));
  EXPECT_FALSE(h.log().Contains(kInvalid));
}

// Properties are optional: a well-formed document with the right root but without them is no error
// and logs neither warning.
TEST_F(OnlineSettingsApplyTest, DocumentsWithoutPropertiesGiveNothingQuietly) {
  EXPECT_TRUE(Apply("<settings><versions/></settings>").empty());
  EXPECT_TRUE(Apply("<settings/>").empty());
  EXPECT_FALSE(h.log().Contains(kInvalid));
  EXPECT_FALSE(h.log().Contains(kNotAvailable));
}

// Reading is all or nothing. Several of these texts hold a complete entry for "a", yet none of it
// may reach the map once the document is rejected, be it for a missing end tag, a different or
// prefixed root, a document type declaration or an unknown entity.
TEST_F(OnlineSettingsApplyTest, InvalidDocumentsAreReportedAndGiveNothing) {
  const char* invalid[] = {
      "not xml at all",
      R"(<settings><properties><prop name="a" value="1"/></properties>)",  // unclosed
      R"(<config><properties><prop name="a" value="1"/></properties></config>)",
      R"(<x:settings xmlns:x="urn:x"><properties><prop name="a" value="1"/></properties></x:settings>)",
      ("<!DOCTYPE settings [<!ENTITY big \"1\">]><settings><properties><prop name=\"a\" "
       "value=\"&big;\"/></properties></settings>"),
      R"(<settings><properties><prop name="a" value="&unknown;"/></properties></settings>)",
  };
  for (const char* text : invalid) {
    // Without this the warning from the previous text would satisfy the check for the next one.
    h.log().Clear();
    EXPECT_TRUE(Apply(text).empty()) << text;
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, kInvalid)) << text;
  }
}

// With no core settings there is no current profile to compare, so an entry with a profile filter
// cannot match, while an unfiltered one still applies.
TEST_F(OnlineSettingsApplyTest, WithoutABuildProfileOnlyUnfilteredEntriesApply) {
  Settings::onlineSettings().clear();
  ZtApi::ApplyOnlineSettings(R"(<settings><properties>
      <prop name="a" value="profiled" profile="kivra_googleplay"/>
      <prop name="b" value="open"/>
    </properties></settings>)",
                             nullptr);
  EXPECT_EQ(Settings::onlineSettings(), (Map{{"b", "open"}}));
}

}  // namespace
}  // namespace kivra::test
