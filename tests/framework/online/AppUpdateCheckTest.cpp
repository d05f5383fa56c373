// The app-update check: the version-info download, the checker's events and interval, and the
// "update-app" and "trx_upgrade" scenes.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/time/Time.h"
#include "framework/online/AppUpdateChecker.h"
#include "framework/online/UpdateAppManager.h"
#include "framework/online/ztAppUpdates.h"
#include "framework/settings/BuildProfile.h"
#include "framework/settings/Settings.h"
#include "framework/testkit/FrameworkTest.h"
#include "services/analytics/LocalAnalyticsPlatform.h"

namespace kivra::test {
namespace {

using ZT::AppUpdates::API::UpdateStatus;
using ZT::AppUpdates::API::ztAppUpdates;
using ZT::AppUpdates::Behaviours::AppUpdateChecker;
using ZT::AppUpdates::Behaviours::UpdateAppManager;

// The shipped app is 1.0.0 on the main edition's profile.
std::string Versions(const std::string& records) {
  return "<settings><properties/><versions>" + records + "</versions></settings>";
}
// The version equals the app's own, so nothing newer is on offer. With groups weighted by
// thousands, both sides are 1000000.
const std::string kLatest = Versions(R"(<version version="1.0.0" store_url="https://s/latest"/>)");
// 1.2.0 becomes 1002000, above the app's 1000000, while the minimum 0.9.0 becomes 9000, which the
// app meets. The update is therefore offered but not forced.
const std::string kAvailable = Versions(R"(<version version="1.2.0" min_version="0.9.0" store_url="https://s/new"/>)");
// The minimum 1.5.0 becomes 1005000, above the app's 1000000, so the app is too old to go on and
// the update is required.
const std::string kRequired = Versions(R"(<version version="2.0.0" min_version="1.5.0" store_url="https://s/must"/>)");
// The version would be newer, but the profile filter names another profile. The record is passed
// over and leaves neither a status nor a store link.
const std::string kNoneApplies =
    Versions(R"(<version version="2.0.0" profile="someone_else" store_url="https://s/other"/>)");

// Fixture for the checker tests. Start() launches the framework, scripts the web answer and
// attaches a checker whose events are noted by name in the order raised; Check() runs one check
// and lets time pass. The scene tests further down launch by themselves and leave checker null, so
// they must not call Check().
class AppUpdateCheckTest : public FrameworkTest {
 protected:
  // Launches the framework (no start scene) and gives the check its answer from then on.
  void Start(const std::function<void(engine::WebFakeRoute&)>& answer) {
    LaunchWith({{"actionReady", "Nothing"}});
    ASSERT_TRUE(StepUntilInitDone());
    // Cleared only once start-up is done, so that Downloads() counts the checks' requests and none
    // made while launching.
    web->Clear();
    answer(web->Route(kSettingsRoute));
    checker = Framework()->AddComponent<AppUpdateChecker>();
    // Set before any frame is stepped, so that checks come from the tests' own calls and the
    // download counts stay exact.
    checker->checkOnStart = false;
    // The returned listener outlives this function, so it copies the name pointer; the names
    // passed are string literals, which last as long as the program.
    auto note = [this](const char* name) { return [this, name] { events.push_back(name); }; };
    checker->OnCheck.AddListener(note("check"));
    checker->OnCompleted.AddListener(note("completed"));
    checker->OnUpToDate.AddListener(note("up-to-date"));
    checker->OnUpdateAvailable.AddListener(note("available"));
    checker->OnUpdateRequired.AddListener(note("required"));
    checker->OnFailed.AddListener([this](std::string text) { events.push_back("failed: " + text); });
  }
  void Check(bool ignoreInterval = false, double seconds = 3) {
    // Emptied before the call, because "check" may be raised at once; afterwards the list
    // describes this check alone.
    events.clear();
    checker->CheckForUpdates(ignoreInterval);
    h.StepSeconds(seconds);
  }
  size_t Downloads() const { return web->RequestsTo(kSettingsRoute).size(); }

  AppUpdateChecker* checker = nullptr;
  std::vector<std::string> events;
};

TEST_F(AppUpdateCheckTest, EachStatusRaisesCompletedThenItsOwnEvent) {
  struct Case {
    std::string doc;
    UpdateStatus status;
    std::vector<std::string> events;
    std::string storeURL;
  };
  // Completed is raised for every row, and a status event follows only when a record applied. An
  // Unknown status stops after completed, also for the unclosed document, which does not count as
  // a failed check.
  const std::vector<Case> cases = {
      {kLatest, UpdateStatus::LatestVersion, {"check", "completed", "up-to-date"}, "https://s/latest"},
      {kAvailable, UpdateStatus::UpdateAvailable, {"check", "completed", "available"}, "https://s/new"},
      {kRequired, UpdateStatus::UpdateRequired, {"check", "completed", "required"}, "https://s/must"},
      {kNoneApplies, UpdateStatus::Unknown, {"check", "completed"}, ""},
      {"<settings><versions>", UpdateStatus::Unknown, {"check", "completed"}, ""},  // invalid: a warning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.doc);
    Start([&](engine::WebFakeRoute& r) { r.Body(c.doc); });
    // A last check of 0 makes the plain Check() below download, whatever an earlier pass of the
    // loop left behind.
    AppUpdateChecker::SetLastCheck(0);
    Check();
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(ztAppUpdates::latestUpdateStatus(), c.status);
    EXPECT_EQ(ztAppUpdates::GetStoreURL(), c.storeURL);
    ASSERT_EQ(Downloads(), 1u);
    // The placeholder must have been replaced by the time the request is sent.
    EXPECT_EQ(web->RequestsTo(kSettingsRoute)[0].url.find("@@rnd@@"), std::string::npos);
    Relaunch();
  }
}

TEST_F(AppUpdateCheckTest, FailedDownloadsReportTheLoadFailureAndClearTheStoreLink) {
  const std::vector<std::function<void(engine::WebFakeRoute&)>> failures = {
      [](engine::WebFakeRoute& r) { r.Fail("connection refused"); },
      [](engine::WebFakeRoute& r) { r.Status(404).Body("not here"); },
  };
  for (const auto& failure : failures) {
    // This answer serves a single request. The failure scripted next on the same route takes over
    // from the second one, so one launch sees a success followed by a failure.
    Start([](engine::WebFakeRoute& r) { r.Body(kAvailable).Times(1); });
    failure(web->Route(kSettingsRoute));
    Check();
    ASSERT_EQ(ztAppUpdates::GetStoreURL(), "https://s/new");
    EXPECT_GT(AppUpdateChecker::lastCheck(), 0.0f);
    // The successful check was only three seconds ago, so without ignoring the interval this call
    // would repeat the last status and never meet the failure.
    Check(true);
    EXPECT_EQ(events, (std::vector<std::string>{"check", "failed: Failed to load online version info"}));
    EXPECT_EQ(ztAppUpdates::GetStoreURL(), "");  // reset when the check began
    EXPECT_EQ(ztAppUpdates::latestUpdateStatus(), UpdateStatus::Unknown);
    EXPECT_EQ(AppUpdateChecker::lastCheck(), 0.0f);  // so the next check downloads
    Check();
    // One download succeeded, one was forced and failed, and the third came from a plain check,
    // which shows that the failure lifted the interval.
    EXPECT_EQ(Downloads(), 3u);
    Relaunch();
  }
}

TEST_F(AppUpdateCheckTest, ARequestThatNeverAnswersFailsAfterFifteenSecondsEvenWhenPaused) {
  Start([](engine::WebFakeRoute& r) { r.Never(); });
  engine::Time::SetTimeScale(0);  // game-time waits stall; the check counts real time
  // Stops one second before the limit to show that nothing has been reported yet. The 1.5 seconds
  // stepped afterwards carry the wait half a second past it.
  Check(false, ztAppUpdates::kCheckTimeoutSeconds - 1);
  EXPECT_EQ(events, std::vector<std::string>{"check"});
  h.StepSeconds(1.5);
  EXPECT_EQ(events, (std::vector<std::string>{"check", "failed: Failed to load online version info"}));
  engine::Time::SetTimeScale(1);
}

TEST_F(AppUpdateCheckTest, ACheckWithinTheIntervalReportsTheLastStatusWithoutDownloading) {
  Start([](engine::WebFakeRoute& r) { r.Body(kRequired); });
  Check();
  ASSERT_EQ(Downloads(), 1u);
  Check();  // 3 s later, well within 720 s
  EXPECT_EQ(events, (std::vector<std::string>{"check", "completed", "required"}));
  EXPECT_EQ(Downloads(), 1u);
  Check(true);
  EXPECT_EQ(Downloads(), 2u);
  // Another checker shares the interval.
  auto* other = Framework()->AddComponent<AppUpdateChecker>();
  // The second checker has no listeners, so the download count is the only evidence. It must stay
  // at 2 although this component has not checked before, because the time of the last check is
  // shared.
  other->checkOnStart = false;
  other->CheckForUpdates(false);
  h.StepSeconds(2);
  EXPECT_EQ(Downloads(), 2u);
  // The last download is five seconds back by now (three in Check(true), two for the other
  // checker). With an interval of one second the next plain check is due again.
  checker->checkInterval = 1;
  Check();
  EXPECT_EQ(Downloads(), 3u);
}

TEST_F(AppUpdateCheckTest, WithoutOnlineSettingsTheCheckFailsAtOnce) {
  Start([](engine::WebFakeRoute& r) { r.Body(kLatest); });
  // Switched off after the launch, so start-up is unaffected and the check has to read the profile
  // when it runs.
  SettingsObject()->BuildProfile()->onlineSettings = false;
  Check();
  EXPECT_EQ(events,
            (std::vector<std::string>{
                "check", "failed: Version checking requires valid online settings configured in the BuildProfile"}));
  EXPECT_EQ(Downloads(), 0u);
  // Unlike a failed download, which puts the time back to 0, this failure leaves the time of the
  // check in place.
  EXPECT_GT(ztAppUpdates::lastCheck(), 0);
}

TEST_F(AppUpdateCheckTest, OpenStorePageOpensTheLastChecksLink) {
  Start([](engine::WebFakeRoute& r) { r.Body(kAvailable); });
  checker->OpenStorePage();  // no link yet: nothing
  // The opened address is observed through the log, so its absence here shows that nothing was
  // opened.
  EXPECT_FALSE(h.log().Contains("https://s/new"));
  Check();
  checker->OpenStorePage();
  EXPECT_TRUE(h.log().Contains("https://s/new"));
}

TEST_F(AppUpdateCheckTest, UpdateSceneShowsTheRequiredOrRecommendedPanel) {
  for (bool required : {true, false}) {
    SCOPED_TRACE(required);
    LaunchWith({{"actionReady", "Nothing"}});
    ASSERT_TRUE(StepUntilInitDone());
    UpdateAppManager::OpenUpdateManager(required, "https://play.google.com/store/apps/details?id=com.zentor.kivra");
    // The scene change is not immediate; two frames are stepped before the active scene is read.
    h.Step(2);
    ASSERT_EQ(ActiveScene(), "update-app");
    EXPECT_EQ(h.Find("Canvas/Required")->activeSelf(), required);
    EXPECT_EQ(h.Find("Canvas/Recommended")->activeSelf(), !required);
    h.Find("UpdateApp")->GetComponent<UpdateAppManager>()->ClickUpdate();
    EXPECT_TRUE(h.log().Contains("https://play.google.com/store/apps/details?id=com.zentor.kivra"));
    auto& analytics = services::LocalAnalyticsPlatform::Current();
    EXPECT_EQ(analytics.Events("request_app_update").size(), 1u);
    EXPECT_EQ(analytics.Events("app_update_selected").size(), 1u);
    // A fresh launch gives the second pass its own analytics, so each event is again counted once.
    Relaunch();
  }
}

TEST_F(AppUpdateCheckTest, SkipLoadsTheMenuAndEscapeQuits) {
  LaunchWith({{"actionReady", "Nothing"}});
  ASSERT_TRUE(StepUntilInitDone());
  UpdateAppManager::OpenUpdateManager(false, "");
  h.Step(2);
  h.Find("UpdateApp")->GetComponent<UpdateAppManager>()->ClickSkip();
  h.Step(2);
  EXPECT_EQ(ActiveScene(), "menu");
  EXPECT_EQ(services::LocalAnalyticsPlatform::Current().Events("app_update_skip").size(), 1u);

  // Opened again from the menu, this time with the required panel, to show that Escape asks to
  // quit there. The flag is checked first, so the key press alone accounts for the change.
  UpdateAppManager::OpenUpdateManager(true, "");
  h.Step(2);
  ASSERT_EQ(ActiveScene(), "update-app");
  EXPECT_FALSE(engine::Application::quitRequested());
  engine::InputFeed::KeyPress(engine::KeyCode::Escape);
  h.Step(2);
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(AppUpdateCheckTest, UpgradeSceneGoesToTheMenuAfterFiveSecondsOfRealTime) {
  LaunchWith({{"actionReady", "Nothing"}});
  ASSERT_TRUE(StepUntilInitDone());
  ASSERT_TRUE(h.LoadScene("trx_upgrade"));
  engine::Time::SetTimeScale(0);
  // The two waits bracket the limit: still in the scene at 4.5 seconds, in the menu by 5.5. Game
  // time stands still throughout, so a wait in game time would never end.
  h.StepSeconds(4.5);
  EXPECT_EQ(ActiveScene(), "trx_upgrade");
  h.StepSeconds(1);
  EXPECT_EQ(ActiveScene(), "menu");
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace kivra::test
