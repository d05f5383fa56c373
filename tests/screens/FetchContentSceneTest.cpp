// The start scene "fetch-content": the install report, the sign-in chain beside the waits, the
// waits in real time around the performance test, the catalogue read (online text, built-in
// resource, a text that is no catalogue) and the next scene (menu, VR menu, "fetch-failed"
// with its retry and Escape).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "framework/performance/PerformanceCheck.h"
#include "online/cloud/ztCloud.h"
#include "online/rides/FeaturedChannels.h"
#include "screens/catalogue/FetchContent.h"
#include "screens/dashboard/DashboardBase.h"
#include "screens/support/CatalogueWorld.h"
#include "services/analytics/LocalAnalyticsPlatform.h"
#include "services/backend/LocalBackend.h"
#include "services/device/LocalDevice.h"
#include "services/outbox/Outbox.h"

namespace kivra::test {
namespace {

using Strings = std::vector<std::string>;

// Runs the start scene from launch to the scene that follows it. The scene's routine reports the
// installer, waits in real time around the performance test, reads the catalogue and then loads
// the menu or the failed scene, while the sign-in chain runs beside it and ends by caching an
// interstitial. Tests set the online text, remote values or the configure hook before launching,
// then step until a named scene opens and look at the channels, analytics events and log.
class FetchContentSceneTest : public CatalogueWorld {
 protected:
  services::backend::LocalBackend& Backend() { return services::backend::LocalBackend::Instance(); }
  Zentor::PerformanceCheck* Check() {
    // Gives null when the scene has no such object or component, so tests assert the result before
    // using it.
    engine::GameObject* go = h.Find("PerformanceCheck");
    return go ? go->GetComponent<Zentor::PerformanceCheck>() : nullptr;
  }
  // Seconds from now until the next scene's load is asked for ("fetch-content-complete" or
  // "fetch-content-failed" is sent in the same frame).
  double SecondsUntilCatalogueRead() {
    const double start = Now();
    auto& platform = services::LocalAnalyticsPlatform::Current();
    auto read = [&platform] {
      return !platform.Events("fetch_content_complete").empty() || !platform.Events("fetch_content_failed").empty();
    };
    // After 30 seconds without either event the answer is -1, which fails the caller's comparison
    // instead of stepping forever.
    if (!StepUntil(read, 30)) return -1;
    return Now() - start;
  }
};

TEST_F(FetchContentSceneTest, ReadsTheOnlineCatalogueAndOpensTheMenuSignedIn) {
  LaunchToCatalogue();
  ASSERT_NE(Check(), nullptr);
  // The check must not begin by itself here, because the scene's routine waits around it.
  EXPECT_FALSE(Check()->startOnStart);
  const double read = SecondsUntilCatalogueRead();
  EXPECT_NEAR(read, 5.0, 0.05);
  ASSERT_TRUE(StepUntilScene("menu", 1));
  h.Step();

  EXPECT_EQ(Titles(), (Strings{"Videos", "Featured", "A Scene"}));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ChannelInfo::kHistoryKey), 1);
  EXPECT_TRUE(ZT::Cloud::API::ztCloud::IsAuthenticated());
  // Other events may be sent during the launch, so only the ones of interest are kept, in the
  // order they were sent.
  Strings ours;
  for (const std::string& name : SentEvents())
    if (name == "trx2" || name == "installer" || name.rfind("fetch_content", 0) == 0) ours.push_back(name);
  EXPECT_EQ(ours, (Strings{"trx2", "installer", "fetch_content_complete"}));
  auto installer = Events("installer");
  ASSERT_EQ(installer.size(), 1u);
  EXPECT_EQ(Param(installer[0], "installer_name"), "-not set-");
  // The same fact is sent in two forms: '0' as an event parameter and 'false' as a user property.
  EXPECT_EQ(Param(installer[0], "gps_installed"), "0");
  auto& platform = services::LocalAnalyticsPlatform::Current();
  EXPECT_EQ(platform.UserProperty("installer_name"), "-not set-");
  EXPECT_EQ(platform.UserProperty("gps_installed"), "false");
  // The sign-in chain went on to cache the start-up interstitial.
  EXPECT_TRUE(StepUntil([this] { return network().CallCount("LoadInterstitial") > 0; }, 5));
  EXPECT_TRUE(h.log().Contains("menu 'main': 3 channels: Videos, Featured, A Scene"));
}

TEST_F(FetchContentSceneTest, TheCatalogueReadHandsItsChannelsToTheFeaturedRides) {
  LaunchToCatalogue();
  ASSERT_TRUE(StepUntilScene("menu", 30));
  const auto& featured = TRX::Online::FeaturedChannels::Get();
  // Both lists must agree in order as well as in content, since they are compared index by index.
  const auto& channels = FetchContent::channels();
  ASSERT_EQ(featured.size(), channels.size());
  ASSERT_FALSE(featured.empty());
  for (size_t i = 0; i < featured.size(); ++i) {
    EXPECT_EQ(featured[i].title, channels[i].title);
    EXPECT_EQ(featured[i].isTRX, channels[i].isTRX);
    EXPECT_EQ(featured[i].trx, channels[i].trx);
    EXPECT_EQ(featured[i].icon, channels[i].icon);
  }
}

TEST_F(FetchContentSceneTest, ReportsTheInstallerTheDeviceNames) {
  // The name is set through the launch hook because the scene reports it early. The cast to a
  // reference throws if the current device is not the local one.
  configure = [] { dynamic_cast<services::LocalDevice&>(services::Device::Current()).SetInstallerName("com.amazon"); };
  LaunchToCatalogue();
  ASSERT_TRUE(StepUntilScene("menu", 10));
  auto installer = Events("installer");
  ASSERT_EQ(installer.size(), 1u);
  EXPECT_EQ(Param(installer[0], "installer_name"), "com.amazon");
}

TEST_F(FetchContentSceneTest, WaitsForALongerTestWithAMarginAndAtLeastFourSeconds) {
  struct Case {
    float checkDuration;
    double seconds;
  };
  // The times fit a test duration of at least four seconds plus a quarter: 6.0 gives 7.5, while
  // 3.8 and 0.0 are raised to 4 and give 5.0.
  for (const Case& c : {Case{4.0f, 5.0}, Case{3.8f, 5.0}, Case{6.0f, 7.5}, Case{0.0f, 5.0}}) {
    SCOPED_TRACE(c.checkDuration);
    // The events of the previous case must be gone, or the measuring helper would find them and
    // return at once.
    h.Relaunch();
    LaunchToCatalogue();
    ASSERT_NE(Check(), nullptr);
    // Changed right after the launch, before the routine has worked out its wait.
    Check()->checkDuration = c.checkDuration;
    EXPECT_NEAR(SecondsUntilCatalogueRead(), c.seconds, 0.05);
  }
}

TEST_F(FetchContentSceneTest, ATimeScaleOfZeroHoldsNothingUp) {
  LaunchToCatalogue();
  // Game time stands still from here on, so a wait measured in it would never end.
  engine::Time::SetTimeScale(0);
  EXPECT_NEAR(SecondsUntilCatalogueRead(), 5.0, 0.05);
  EXPECT_TRUE(StepUntilScene("menu", 1));
}

TEST_F(FetchContentSceneTest, WithoutAnOnlineTextReadsTheBuiltInCatalogue) {
  onlineSettings = "";
  LaunchToCatalogue();
  ASSERT_TRUE(StepUntilScene("menu", 10));
  // The shipped catalogue, for a Google Play build with experience ads: the App Store channel
  // is left out.
  EXPECT_EQ(Titles(), (Strings{"Coaster Classics", "Night Rides", "Thunder Loop", "Steel Rider", "Sponsored Ride"}));
}

TEST_F(FetchContentSceneTest, AnEmptyCatalogueIsStillARead) {
  // A channels element with nothing in it is a valid catalogue: it opens the menu and sets the
  // history key, unlike a text that has no such element.
  onlineSettings = "<settings><channels/></settings>";
  LaunchToCatalogue();
  ASSERT_TRUE(StepUntilScene("menu", 10));
  EXPECT_TRUE(Titles().empty());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(ChannelInfo::kHistoryKey), 1);
  EXPECT_EQ(Events("fetch_content_complete").size(), 1u);
}

TEST_F(FetchContentSceneTest, AnOnlineTextWithoutChannelsFailsAndTheRetryReadsTheBuiltInCatalogue) {
  // The first text is well-formed settings without channels; the second is the kind of unclosed
  // page a Wi-Fi login serves in place of the settings.
  for (const char* text : {"<settings><properties/></settings>", "<html><body>Sign in to the Wi-Fi"}) {
    SCOPED_TRACE(text);
    h.Relaunch();
    // The text is set after the relaunch and before the launch that reads it.
    onlineSettings = text;
    LaunchToCatalogue();
    ASSERT_TRUE(StepUntilScene("fetch-failed", 10));
    EXPECT_EQ(FetchContent::errorCode(), "-10");
    EXPECT_EQ(Events("fetch_content_failed").size(), 1u);
    EXPECT_TRUE(Titles().empty());

    // The online text is unchanged, so only the switch to the built-in catalogue lets the second
    // attempt succeed.
    h.Find("Canvas/Retry")->GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(StepUntilScene("fetch-content", 1));
    ASSERT_TRUE(StepUntilScene("menu", 10));
    EXPECT_TRUE(h.log().Contains("the online settings hold no readable catalogue; reading 'cinema'"));
    EXPECT_EQ(Titles().front(), "Coaster Classics");
    // The retry ran the whole routine again.
    EXPECT_EQ(Events("installer").size(), 2u);
  }
}

TEST_F(FetchContentSceneTest, AMissingBuiltInCatalogueFailsToo) {
  onlineSettings = "";
  // The remote value names the built-in resource to read, and with no online text there is nothing
  // else to fall back on.
  remoteValues = {{"file_rides", "no-such-catalogue"}};
  LaunchToCatalogue();
  ASSERT_TRUE(StepUntilScene("fetch-failed", 10));
  EXPECT_TRUE(h.log().Contains("no catalogue resource 'no-such-catalogue'"));
}

TEST_F(FetchContentSceneTest, EscapeInTheFailedSceneQuits) {
  onlineSettings = "<settings/>";
  LaunchToCatalogue();
  ASSERT_TRUE(StepUntilScene("fetch-failed", 10));
  // A frame in the failed scene shows that opening it does not quit by itself.
  h.Step();
  EXPECT_FALSE(engine::Application::quitRequested());
  engine::InputFeed::KeyPress(engine::KeyCode::Escape);
  h.Step(2);
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(FetchContentSceneTest, InVROpensTheVRMenu) {
  LaunchQuiet();
  // VR has to be on before the scene loads, so the app is launched quietly and the scene is opened
  // by hand.
  TurnVROn();
  ASSERT_TRUE(h.LoadScene(FetchContent::kSceneName));
  ASSERT_TRUE(StepUntilScene("channels-vr", 10));
  h.Step();
  EXPECT_TRUE(h.log().Contains("menu 'vr': 3 channels"));
}

TEST_F(FetchContentSceneTest, AFailingSignInStillOpensTheMenuWithoutStartUpAds) {
  LaunchToCatalogue();
  // The menu does not depend on the sign-in, so a dead network delays nothing; only the ads at the
  // end of the chain are skipped.
  Backend().SetNetworkDown(true);
  ASSERT_TRUE(StepUntilScene("menu", 10));
  // Two more seconds give a late interstitial request the chance to show.
  StepSeconds(2);
  EXPECT_FALSE(ZT::Cloud::API::ztCloud::IsAuthenticated());
  EXPECT_EQ(network().CallCount("LoadInterstitial"), 0);
}

TEST_F(FetchContentSceneTest, TheSignInChainFinishesAfterTheSceneHasGone) {
  LaunchToCatalogue();
  // These 480 frames outlast the scene's own wait, so the menu opens with the reply still on its
  // way.
  Backend().SetReplyLatencyFrames(8 * 60);
  ASSERT_TRUE(StepUntilScene("menu", 10));
  EXPECT_FALSE(ZT::Cloud::API::ztCloud::IsAuthenticated());
  // The chain must not be tied to the scene's objects, which are gone by the time the reply
  // arrives.
  EXPECT_TRUE(StepUntil([this] { return network().CallCount("LoadInterstitial") > 0; }, 20));
  EXPECT_TRUE(ZT::Cloud::API::ztCloud::IsAuthenticated());
}

TEST_F(FetchContentSceneTest, WithoutAPerformanceCheckWaitsTheDefaultTimeAndWarns) {
  LaunchQuiet();
  // The scene holds nothing but the routine's component and is loaded under the real scene's name.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "FetchContent", "components": [{"type": "FetchContent"}]}]})",
                              FetchContent::kSceneName, 1));
  EXPECT_NEAR(SecondsUntilCatalogueRead(), 5.0, 0.05);
  EXPECT_TRUE(h.log().Contains("no performance check in the scene; waiting without a test"));
  EXPECT_TRUE(StepUntilScene("menu", 1));
}

TEST_F(FetchContentSceneTest, WithoutTheMessageHandlerThereIsNoLaunchRideAndAWarning) {
  LaunchQuiet();
  engine::Destroy(h.Find("[messages]"));
  // The handler has to be gone before the scene starts and looks for it.
  h.Step();
  ASSERT_TRUE(h.LoadScene(FetchContent::kSceneName));
  ASSERT_TRUE(StepUntilScene("menu", 10));
  EXPECT_TRUE(h.log().Contains("fetch-content: no message handler; no launch ride"));
}

TEST_F(FetchContentSceneTest, AMenuOpensAChannelsFirstVideoAndIgnoresIndexesOutsideTheCatalogue) {
  LaunchToCatalogue();
  ASSERT_TRUE(StepUntilScene("menu", 10));
  auto* menu = engine::GameObject::Create("Dashboard")->AddComponent<DashboardBase>();
  // Of these four calls only the first may open a link. Index 1 is valid but has no video; 3 is
  // just past the end of a three-channel catalogue, and -1 lies before its start.
  menu->OpenVideoChannel(0);  // "Videos"
  menu->OpenVideoChannel(1);  // "Featured": no videos
  menu->OpenVideoChannel(3);
  menu->OpenVideoChannel(-1);
  auto opened = services::Outbox::Current().Entries("link.open");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0]["url"], "https://v.example/1.mp4");
  EXPECT_TRUE(h.log().Contains("no catalogue channel 3 (the catalogue has 3)"));
  EXPECT_TRUE(h.log().Contains("no catalogue channel -1 (the catalogue has 3)"));
}

TEST_F(FetchContentSceneTest, TheNextStartMarksNewAndChangedChannels) {
  LaunchToCatalogue();
  ASSERT_TRUE(StepUntilScene("menu", 10));
  // On a first start there is no earlier read to compare with, so nothing is marked although every
  // channel is unknown.
  for (const ChannelInfo& c : FetchContent::channels()) EXPECT_FALSE(c.isNew || c.isUpdated) << c.title;

  h.Relaunch();
  // The stored texts outlive the relaunch. 'Videos' has to match its earlier text exactly to stay
  // unmarked, 'Featured' differs from its own, and 'Brand New' has none stored.
  onlineSettings = R"(<settings><channels>
    <channel title="Videos" icon="videos"><content title="One" url="https://v.example/1.mp4"/></channel>
    <channel title="Featured" icon="rollercoaster2" trx="ride-1"/>
    <channel title="Brand New" scene="music"/>
  </channels></settings>)";
  LaunchToCatalogue();
  ASSERT_TRUE(StepUntilScene("menu", 10));
  ASSERT_EQ(Titles(), (Strings{"Videos", "Featured", "Brand New"}));
  const auto& channels = FetchContent::channels();
  EXPECT_FALSE(channels[0].isNew || channels[0].isUpdated);
  EXPECT_TRUE(channels[1].isUpdated);
  EXPECT_FALSE(channels[1].isNew);
  EXPECT_TRUE(channels[2].isNew);
}

}  // namespace
}  // namespace kivra::test
