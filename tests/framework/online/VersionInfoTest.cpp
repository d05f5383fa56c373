// The version records of the online settings file and the version-number rule.

#include <gtest/gtest.h>

#include <climits>

#include "framework/core/ZtApi.h"
#include "framework/online/ztAppUpdates.h"
#include "framework/settings/Settings.h"
#include "framework/testkit/FrameworkTest.h"

namespace kivra::test {
namespace {

using ZT::AppUpdates::API::UpdateStatus;
using ZT::AppUpdates::API::ztAppUpdates;

// Covers two layers: turning version text into one comparable number, and choosing a record from
// the online file and comparing it with the app's version. The fixture launches the framework with
// a given app version, and the tests then pass documents directly to the parser and read the
// status and store link it leaves in static state. Nothing is downloaded. That state persists
// between parses, and several tests rely on this.
TEST(ConvertToNumericVersionTest, ReadsGroupsFromTheRightWithCarries) {
  // Groups are weighted 1, 1000, 1000000 and so on from the right, so 1.2.3 is 1*1000000 + 2*1000
  // + 3. In 1.1000 the right group adds 1000 to the other 1000. An empty group counts as zero but
  // keeps its place, hence 1..2 is 1000002. High groups saturate only when they are not zero:
  // sixteen groups ending in 1 still give 1.
  const std::pair<std::string, int> cases[] = {
      {"1.2.3", 1002003},
      {"2.10", 2010},
      {"1.2.10", 1002010},
      {"1.1000", 2000},  // a group of more than three digits carries into the next
      {"2.0", 2000},
      {"10", 10},
      {"", 0},
      {"v1.2-beta", 1002},  // other characters are skipped
      {"1..2", 1000002},
      {"2147.483.647", 2147483647},
      {"2147.483.648", INT_MAX},  // saturates instead of overflowing
      {"99999999999", INT_MAX},
      {"1.2.3.4.5", INT_MAX},
      {"0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.1", 1},
      {std::string(64, '1'), INT_MAX},
      {std::string(65, '0'), INT_MAX},  // longer than any version: treated as the largest
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ztAppUpdates::ConvertToNumericVersion(text), expected) << text;
}

class VersionInfoTest : public FrameworkTest {
 protected:
  void LaunchAppVersion(const std::string& version) {
    // Written before Launch(), so that the version is in place when the framework reads its
    // settings.
    overlay.WriteCoreSettings({{"appVersion", version}});
    Launch();
    // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
    ASSERT_TRUE(StepUntilInitDone());
    ASSERT_EQ(Zentor::ZtApi::Settings()->GetAppVersion(), version);
  }
  static std::string Doc(const std::string& versions) {
    return "<settings><versions>" + versions + "</versions></settings>";
  }
};

TEST_F(VersionInfoTest, ComparesTheAppVersionWithTheRecord) {
  LaunchAppVersion("1.2.3");
  struct Case {
    const char* record;
    UpdateStatus status;
  };
  // The app is 1002003 here. 1.2.10 is 1002010 and therefore newer, although a comparison as text
  // would put it first. A minimum of 1.2.4 (1002004) is above the app and forces the update, while
  // a minimum equal to the app's version does not.
  const Case cases[] = {
      {R"(<version version="1.2.10" store_url="https://s/a"/>)", UpdateStatus::UpdateAvailable},
      {R"(<version version="1.2.3" store_url="https://s/a"/>)", UpdateStatus::LatestVersion},
      {R"(<version version="1.2.2" store_url="https://s/a"/>)", UpdateStatus::LatestVersion},
      {R"(<version version="1.3.0" store_url="https://s/a" min_version="1.2.4"/>)", UpdateStatus::UpdateRequired},
      {R"(<version version="1.3.0" store_url="https://s/a" min_version="1.2.3"/>)", UpdateStatus::UpdateAvailable},
      {R"(<version version="1.3.0" store_url="https://s/a" min_version=""/>)", UpdateStatus::UpdateAvailable},
      // Numbers of different group counts compare as numbers: 1.3 is 1003, below 1.2.3.
      {R"(<version version="1.3" store_url="https://s/a"/>)", UpdateStatus::LatestVersion},
  };
  for (const Case& c : cases) {
    // No relaunch between the rows: a record that applies replaces the status and link of the one
    // before.
    ztAppUpdates::ParseVersionInfo(Doc(c.record));
    EXPECT_EQ(ztAppUpdates::GetStatus(), c.status) << c.record;
    EXPECT_EQ(ztAppUpdates::GetStoreURL(), "https://s/a");
  }
}

// Three records apply and the third decides: 1.5.0 is 1005000, above the app's 1002003. The first
// one's minimum of 1.3.0 must not linger, or the status would be UpdateRequired. The last three
// are skipped for their platform, their profile and a missing store link.
TEST_F(VersionInfoTest, LastApplicableRecordWins) {
  LaunchAppVersion("1.2.3");
  ztAppUpdates::ParseVersionInfo(Doc(R"(
      <version version="2.0.0" store_url="https://s/first" min_version="1.3.0"/>
      <version version="1.0.0" store_url="https://s/second"/>
      <version version="1.5.0" store_url="https://s/third"/>
      <version version="9.9.0" store_url="https://s/tv" platform="androidtv"/>
      <version version="9.9.0" store_url="https://s/builder" profile="KivraTRX_GooglePlay"/>
      <version version="9.9.0"/>)"));
  EXPECT_EQ(ztAppUpdates::GetStatus(), UpdateStatus::UpdateAvailable);
  EXPECT_EQ(ztAppUpdates::GetStoreURL(), "https://s/third");
}

// Both filters are written in a different case from the names they must match, so an exact
// comparison would drop the record.
TEST_F(VersionInfoTest, FiltersCompareIgnoringCase) {
  LaunchAppVersion("1.0.0");
  ztAppUpdates::ParseVersionInfo(
      Doc(R"(<version version="1.1.0" store_url="https://s/mine" platform="ANDROID" profile="kivra_googleplay"/>)"));
  EXPECT_EQ(ztAppUpdates::GetStatus(), UpdateStatus::UpdateAvailable);
  EXPECT_EQ(ztAppUpdates::GetStoreURL(), "https://s/mine");
}

TEST_F(VersionInfoTest, EmptyOrInvalidTextLeavesTheResultAlone) {
  LaunchAppVersion("1.0.0");
  ztAppUpdates::ParseVersionInfo(Doc(R"(<version version="1.1.0" store_url="https://s/a"/>)"));
  ztAppUpdates::ParseVersionInfo("");
  EXPECT_FALSE(h.log().Contains("[zen-tor] online settings file was invalid!"));
  ztAppUpdates::ParseVersionInfo("<settings><versions>");
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "[zen-tor] online settings file was invalid!"));
  // The status and link still come from the 1.1.0 record. The parser does not clear them itself; a
  // check does that before it downloads.
  EXPECT_EQ(ztAppUpdates::GetStatus(), UpdateStatus::UpdateAvailable);
  EXPECT_EQ(ztAppUpdates::GetStoreURL(), "https://s/a");
}

TEST_F(VersionInfoTest, NothingApplicableLeavesTheStatusUnknown) {
  LaunchAppVersion("1.0.0");
  // A document without version records is valid, so the values of the fresh launch stay as they
  // are.
  ztAppUpdates::ParseVersionInfo("<settings><properties/></settings>");
  EXPECT_EQ(ztAppUpdates::GetStatus(), UpdateStatus::Unknown);
  EXPECT_EQ(ztAppUpdates::GetStoreURL(), "");
}

TEST_F(VersionInfoTest, ShippedFileNamesThisVersionAsTheLatest) {
  LaunchAppVersion("1.0.0");
  // Reads the real shipped file, so the app version given above and the record in that file have
  // to be changed together.
  ztAppUpdates::ParseVersionInfo(ResourceOverlay::ReadShippedText("online/settings.xml"));
  EXPECT_EQ(ztAppUpdates::GetStatus(), UpdateStatus::LatestVersion);
  EXPECT_EQ(ztAppUpdates::GetStoreURL(), "https://play.google.com/store/apps/details?id=com.zentor.kivra");
}

}  // namespace
}  // namespace kivra::test
