// The session bookkeeping over several launches on one data folder: boots, versions, update
// sessions, the generated user id and the A/B group.

#include <gtest/gtest.h>

#include <regex>

#include "engine/storage/PlayerPrefs.h"
#include "framework/core/ABHelper.h"
#include "framework/core/ZtApi.h"
#include "framework/testkit/FrameworkTest.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace kivra::test {
namespace {

using engine::PlayerPrefs;
using Zentor::ZtApi;

// Every launch in a test shares one data folder, so stored values carry over from launch to
// launch.
class SessionDataTest : public FrameworkTest {
 protected:
  // One launch of the app with this core settings version, run until start-up has ended.
  void LaunchVersion(const std::string& version) {
    // Written before Launch, because the version is compared with the stored one during start-up.
    overlay.WriteCoreSettings({{"appVersion", version}});
    Launch();
    ASSERT_TRUE(StepUntilStarted());
  }
  void NextLaunch(const std::string& version) {
    // Ends the current run first. The stored preferences stay, and they are what the next launch
    // is compared against.
    Relaunch();
    LaunchVersion(version);
  }
};

// Runs versions 1.0.0, 1.0.0, 1.1.0, 1.1.0. The boot count goes 1, 2, 3, 4 and the update count 0,
// 0, 1, 1, so only a launch whose version differs from the last one counts as an update.
TEST_F(SessionDataTest, CountsLaunchesAndUpdateSessions) {
  LaunchVersion("1.0.0");
  EXPECT_EQ(PlayerPrefs::GetInt("[zentor].boots"), 1);
  EXPECT_EQ(ZtApi::GetBootCount(), 1);
  EXPECT_TRUE(ZtApi::IsFirstSession());
  EXPECT_EQ(PlayerPrefs::GetString("[zentor].first-version"), "1.0.0");
  EXPECT_EQ(PlayerPrefs::GetString("[zentor].last-version"), "1.0.0");
  EXPECT_FALSE(ZtApi::IsUpdateSession());  // the first launch never counts as an update
  EXPECT_EQ(ZtApi::GetUpdateCount(), 0);

  NextLaunch("1.0.0");
  EXPECT_EQ(ZtApi::GetBootCount(), 2);
  EXPECT_FALSE(ZtApi::IsFirstSession());
  EXPECT_FALSE(ZtApi::IsUpdateSession());
  EXPECT_EQ(ZtApi::GetUpdateCount(), 0);

  NextLaunch("1.1.0");
  EXPECT_EQ(ZtApi::GetBootCount(), 3);
  EXPECT_TRUE(ZtApi::IsUpdateSession());
  EXPECT_EQ(ZtApi::GetUpdateCount(), 1);
  // The first version stays as it was recorded, while the last version follows each launch.
  EXPECT_EQ(PlayerPrefs::GetString("[zentor].first-version"), "1.0.0");
  EXPECT_EQ(PlayerPrefs::GetString("[zentor].last-version"), "1.1.0");

  NextLaunch("1.1.0");
  EXPECT_EQ(ZtApi::GetBootCount(), 4);
  // Being an update session holds for one launch only, whereas the update count keeps its 1.
  EXPECT_FALSE(ZtApi::IsUpdateSession());
  EXPECT_EQ(ZtApi::GetUpdateCount(), 1);
}

TEST_F(SessionDataTest, DefaultsBeforeAnyLaunchIsCounted) {
  // With nothing stored the boot count reads as 1, not 0, so code that runs early already sees a
  // first session.
  EXPECT_EQ(ZtApi::GetBootCount(), 1);
  EXPECT_TRUE(ZtApi::IsFirstSession());
  EXPECT_EQ(ZtApi::GetUpdateCount(), 0);
}

TEST_F(SessionDataTest, UserIdIsGeneratedOnceAndKept) {
  LaunchVersion("1.0.0");
  const std::string id = ZtApi::GetGeneratedUserId();
  std::smatch m;
  // Three decimal numbers joined by "x", without leading zeros, for example 1767225605x48213x0.
  // Only the last may be zero.
  ASSERT_TRUE(std::regex_match(id, m, std::regex(R"(([1-9][0-9]*)x([1-9][0-9]*)x(0|[1-9][0-9]*))"))) << id;
  // The harness's device clock starts at 2026-01-01 00:00:00 UTC.
  const long long seconds = std::stoll(m[1]);
  // The first part is the device time in seconds when the id was made. The 120 s margin covers the
  // simulated time that start-up takes.
  EXPECT_GE(seconds, 1'767'225'600LL);
  EXPECT_LT(seconds, 1'767'225'600LL + 120);
  const int a = std::stoi(m[2]);
  const int b = std::stoi(m[3]);
  EXPECT_GE(a, 1000);
  EXPECT_LE(a, 999999);
  EXPECT_GE(b, 0);
  EXPECT_LE(b, 9999);
  EXPECT_EQ(PlayerPrefs::GetString(ZtApi::C_UID), id);

  // The id is read back from storage, so a new app version does not produce a new one.
  NextLaunch("1.1.0");
  EXPECT_EQ(ZtApi::GetGeneratedUserId(), id);
}

TEST_F(SessionDataTest, MissingCoreSettingsLeaveTheVersionRecordsAlone) {
  LaunchVersion("1.0.0");
  Relaunch();
  // An unknown type makes the core settings unusable, so this launch has no version to compare.
  overlay.Write("resources/Settings/CoreSettings.json", R"({"type": "NoSuchType"})");
  Launch();
  ASSERT_TRUE(StepUntilStarted(40));
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "CoreSettings NOT found!"));
  // The boot is still counted, since that needs no version. The version and update records keep
  // what the first launch left.
  EXPECT_EQ(ZtApi::GetBootCount(), 2);
  EXPECT_FALSE(ZtApi::IsUpdateSession());
  EXPECT_EQ(PlayerPrefs::GetString("[zentor].last-version"), "1.0.0");
  EXPECT_EQ(ZtApi::GetUpdateCount(), 0);
}

class ABGroupTest : public SessionDataTest {
 protected:
  // The A/B groups come from the remote configuration at every launch.
  void Groups(const std::string& value) {
    // Captures the text by value, because the function runs later, during the launch, when the
    // parameter is gone. Call this before launching.
    configure = [value] { services::LocalRemoteConfig::Current().SetValue("zt_ab", value); };
  }
  std::string Group() {
    // Each call moves the game on by a second, so it has to come after a finished launch.
    h.StepSeconds(1);  // the group is picked a few frames after start-up ended
    return Zentor::ABHelper::GetABId();
  }
};

TEST_F(ABGroupTest, TwoGroupsGiveOneOfThemAtTheFirstLaunchAndKeepIt) {
  Groups("blue;green");
  LaunchVersion("1.0.0");
  const std::string group = Group();
  // Either group is accepted, as the test does not control the choice. What counts is that the
  // stored group and the reported one agree.
  EXPECT_TRUE(group == "blue" || group == "green") << group;
  EXPECT_EQ(PlayerPrefs::GetString("[zentor].ab"), group);

  // The new list holds neither of the old groups, so getting the old one back proves that the
  // stored choice wins over the configuration.
  Groups("red;yellow");
  NextLaunch("1.0.0");
  EXPECT_EQ(Group(), group);
}

TEST_F(ABGroupTest, SingleEntryGivesNoGroup) {
  Groups("solo");
  LaunchVersion("1.0.0");
  EXPECT_EQ(Group(), "");
  // One entry leaves nothing to choose between, so no key is stored either.
  EXPECT_FALSE(PlayerPrefs::HasKey("[zentor].ab"));
}

TEST_F(ABGroupTest, LaterLaunchesKeepTheStoredChoiceEvenWhenEmpty) {
  Groups("");
  LaunchVersion("1.0.0");
  EXPECT_EQ(Group(), "");
  Groups("blue;green");
  // Two usable groups are on offer now, yet none is picked: groups are drawn only at the first
  // launch, and a user who got none then stays without.
  NextLaunch("1.0.0");
  EXPECT_EQ(Group(), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("[zentor].ab"));
}

}  // namespace
}  // namespace kivra::test
