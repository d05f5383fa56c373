// The edition switch of scene content, and the build profile chosen at launch.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LaunchOptions.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/EditionBranch.h"
#include "framework/settings/Settings.h"
#include "framework/settings/ztSettings.h"
#include "framework/testkit/FrameworkTest.h"

namespace kivra::test {
namespace {

using ZT::Settings::API::ztSettings;

// Checks which events an EditionBranch raises and which build profile is in force after launch.
// Branches() launches a scene with the component, attaches listeners, steps two frames and returns
// the event names in the order raised. A test that wants another profile assigns configure before
// calling it, because the profile name is read from LaunchOptions during launch. The other tests
// query the ztSettings facade with and without a framework behind it.
class EditionBranchTest : public FrameworkTest {
 protected:
  // Launches with an EditionBranch in the first scene and returns the events it raised.
  std::vector<std::string> Branches() {
    LaunchWith({}, {{{"name", "Branch"}, {"components", {{{"type", "EditionBranch"}}}}}});
    auto* branch = h.Find("Branch")->GetComponent<Zentor::EditionBranch>();
    std::vector<std::string> raised;
    // Listeners go on after launch but before the first step here, as the events are raised in the
    // frames that follow. The lambdas refer to the local vector, so they are valid only for the
    // steps taken inside this method.
    branch->OnTRX2.AddListener([&raised] { raised.push_back("OnTRX2"); });
    branch->OnKivra.AddListener([&raised] { raised.push_back("OnKivra"); });
    branch->OnNotTRX2.AddListener([&raised] { raised.push_back("OnNotTRX2"); });
    branch->OnNotKivra.AddListener([&raised] { raised.push_back("OnNotKivra"); });
    h.Step(2);
    return raised;
  }
};

TEST_F(EditionBranchTest, MainEditionTakesTheKivraBranch) {
  // Comparing whole vectors also checks the order and that nothing else was raised: the answer for
  // TRX2 comes before the one for Kivra.
  EXPECT_EQ(Branches(), (std::vector<std::string>{"OnNotTRX2", "OnKivra"}));
  for (const char* flag : {"TRX2", "trx-standalone", "noiap", "noads"}) EXPECT_FALSE(ztSettings::HasBuildFlag(flag));
}

TEST_F(EditionBranchTest, BuilderEditionChosenAtLaunchTakesTheTrx2Branch) {
  configure = [] { engine::Static<engine::LaunchOptions>().profile = "KivraTRX_GooglePlay"; };
  EXPECT_EQ(Branches(), (std::vector<std::string>{"OnTRX2", "OnNotKivra"}));
  EXPECT_TRUE(ztSettings::HasBuildFlag("TRX2"));
  EXPECT_TRUE(ztSettings::HasBuildFlag("trx-standalone"));
  EXPECT_EQ(Zentor::ZtApi::Settings()->BuildProfile()->name(), "KivraTRX_GooglePlay");
}

TEST_F(EditionBranchTest, UnknownProfileAtLaunchIsReported) {
  configure = [] { engine::Static<engine::LaunchOptions>().profile = "NoSuchProfile"; };
  Branches();
  // An unknown name does not fall back to the default profile. The first error names it, the
  // second says that no profile is in force, and flags then read as false.
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "build profile 'NoSuchProfile' not found"));
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "No BuildProfile is set!"));
  EXPECT_FALSE(ztSettings::HasBuildFlag("TRX2"));
}

TEST_F(EditionBranchTest, ProfileNameThatIsNotAPlainAssetNameIsRefused) {
  // The name contains path parts that would lead to another asset. It is refused and
  // BuildProfile() stays null.
  configure = [] { engine::Static<engine::LaunchOptions>().profile = "../CoreSettings"; };
  Branches();
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, "is not a plain asset name"));
  EXPECT_EQ(Zentor::ZtApi::Settings()->BuildProfile(), nullptr);
}

// Uses a bare harness instead of the fixture: the engine runs, but no framework is launched that
// the facade could ask.
TEST(ztSettingsTest, AnswersNeutrallyWithoutTheFramework) {
  EngineHarness h;
  EXPECT_EQ(ztSettings::GetVariable("zt_ab"), std::nullopt);
  EXPECT_EQ(ztSettings::GetVariable("zt_ab", "x"), "x");
  EXPECT_FALSE(ztSettings::HasBuildFlag("TRX2"));
  EXPECT_EQ(ztSettings::appVersion(), "");
  EXPECT_EQ(ztSettings::appID(), "");
  EXPECT_EQ(ztSettings::targetAppstore(), Zentor::TargetAppstore::Unknown);
  // Still a real answer, because Settings::GetDeviceType is static and the harness's device starts
  // as a handheld.
  EXPECT_EQ(ztSettings::deviceType(), Zentor::DeviceType::Handheld);
}

TEST_F(EditionBranchTest, FacadeForwardsToTheSettingsObject) {
  Launch();
  ASSERT_TRUE(StepUntilInitDone());
  EXPECT_EQ(ztSettings::appVersion(), "1.0.0");
  EXPECT_EQ(ztSettings::appID(), "com.zentor.kivra");
  EXPECT_EQ(ztSettings::targetAppstore(), Zentor::TargetAppstore::GooglePlay);
  // Compared with the settings object's own answer, not with a literal, so the test holds whatever
  // value the assets give.
  EXPECT_EQ(ztSettings::GetVariable("zt_ads_cooldown"), Zentor::ZtApi::Settings()->GetVariable("zt_ads_cooldown"));
  EXPECT_EQ(ztSettings::GetVariable("missing", "d"), "d");
}

}  // namespace
}  // namespace kivra::test
