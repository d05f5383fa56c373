// The framework object's start-up: the dependency check, the service objects in their order,
// the log of a launch, and the facades while start-up is under way.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/ZtApi.h"
#include "framework/core/ZtApiState.h"
#include "framework/input/ControlInput.h"
#include "framework/notifications/Notifications.h"
#include "framework/play/Play.h"
#include "framework/settings/Settings.h"
#include "framework/tasks/PQ.h"
#include "framework/testkit/FrameworkTest.h"
#include "framework/vr/VRSystem.h"
#include "monetization/ads/Ads.h"
#include "monetization/analytics/Analytics.h"
#include "monetization/promo/CrossPromoData.h"
#include "services/analytics/LocalAnalyticsPlatform.h"
#include "services/outbox/JsonLinesFile.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace kivra::test {
namespace {

using Zentor::ZtApi;

// Runs whole launches against local service doubles and checks what start-up built, logged and
// sent. A test first puts slow or failing services into `configure`, then calls Launch and steps
// frames until a child object, a web request or the end of start-up appears. Timing is therefore
// judged in engine time, and the state of the doubles, such as the fetch count, shows which branch
// start-up took. Most checks read the framework object's children and the ZtApi facades, which
// must agree with each other at each stage.
class StartupSequenceTest : public FrameworkTest {
 protected:
  // Index of the first log line containing the text; -1 when none.
  int LogIndex(const std::string& text) {
    auto lines = h.log().Messages();
    auto it = std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }
  // Null until start-up has created the [analytics] object, so callers assert on the result before
  // they use it.
  Zentor::Analytics* AnalyticsStandIn() {
    auto* go = Child("[analytics]");
    return go ? go->GetComponent<Zentor::Analytics>() : nullptr;
  }
};

TEST_F(StartupSequenceTest, CreatesTheServiceObjectsInOrderEachInitialisedBeforeTheNextExists) {
  Launch();
  ASSERT_TRUE(StepUntilStarted());
  h.Step();  // the start-up screen goes once the start scene has loaded

  // The whole list is compared, so an extra child, a missing one, a changed order or a start-up
  // screen that stayed behind each fail here.
  std::vector<std::string> names;
  for (const auto& child : Framework()->children()) names.push_back(child->name());
  EXPECT_EQ(names, (std::vector<std::string>{"[settings]", "[analytics]", "[ads]", "[play]", "[input]",
                                             "[notifications]", "[vr]"}));

  Zentor::Settings* settings = SettingsObject();
  ASSERT_NE(settings, nullptr);
  // The records are in creation order, because the loop below derives the expected number of
  // siblings from the position. They point into the live components and must not outlive them.
  const std::vector<std::pair<const char*, const Zentor::SystemInitRecord*>> records = {
      {"[analytics]", &Child("[analytics]")->GetComponent<Zentor::Analytics>()->systemInit()},
      {"[ads]", &Child("[ads]")->GetComponent<Zentor::Ads>()->systemInit()},
      {"[play]", &Child("[play]")->GetComponent<Zentor::Play>()->systemInit()},
      {"[input]", &Child("[input]")->GetComponent<Zentor::ControlInput>()->systemInit()},
      {"[notifications]", &Child("[notifications]")->GetComponent<Zentor::Notifications>()->systemInit()},
      {"[vr]", &Child("[vr]")->GetComponent<Zentor::VRSystem>()->systemInit()},
  };
  // For [analytics], i is 0 and the count is 3: the start-up screen, [settings] and itself. For
  // [vr], i is 5 and the count is 8, one more than the seven children left once the screen is
  // gone. A service created too early would raise the counts of those before it.
  for (size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(records[i].first);
    EXPECT_EQ(records[i].second->count, 1);
    EXPECT_EQ(records[i].second->settings.get(), settings);
    // The framework object had exactly the start-up screen, [settings] and the services up to
    // this one.
    EXPECT_EQ(records[i].second->siblingsAtInit, static_cast<int>(i) + 3);
  }

  // The facades answer the same components.
  EXPECT_EQ(ZtApi::Settings(), settings);
  EXPECT_EQ(ZtApi::Ads(), Child("[ads]")->GetComponent<Zentor::Ads>());
  EXPECT_EQ(ZtApi::VR(), Child("[vr]")->GetComponent<Zentor::VRSystem>());
  // The task queue is a component of the framework object itself, so it does not show up among the
  // children.
  EXPECT_NE(Framework()->GetComponent<Zentor::PQ>(), nullptr);
  EXPECT_EQ(Zentor::CrossPromoData::initCount(), 1);
}

TEST_F(StartupSequenceTest, LogsTheLaunchThroughInitDoneAndTheStartScene) {
  Launch();
  ASSERT_TRUE(StepUntilStarted());
  const int remote = LogIndex("========================== Firebase Remote Done");
  const int after = LogIndex("========================== InitAfterSettings");
  const int done = LogIndex("[zentor] init done");
  const int scene = LogIndex("Loaded scene 'fetch-content' (build index 1)");
  // Only the first index needs a check against -1. If a later line is missing, its -1 is not
  // greater than the index before it, and that comparison fails.
  ASSERT_GE(remote, 0);
  EXPECT_LT(remote, after);
  EXPECT_LT(after, done);
  EXPECT_LT(done, scene);
  EXPECT_TRUE(ZtApi::IsInitDone());
  EXPECT_FALSE(ZtApi::IsInitializing());
  EXPECT_FALSE(h.log().Contains(engine::LogLevel::Error, ""));
}

TEST_F(StartupSequenceTest, AvailableAnalyticsPlatformGetsTheProfileAsUserProperty) {
  Launch();
  ASSERT_TRUE(StepUntilStarted());
  EXPECT_TRUE(ZtApi::IsFirebaseReady());
  EXPECT_TRUE(services::LocalAnalyticsPlatform::Current().defaultAppCreated());
  // One launch makes exactly one remote fetch; a repeated settings load would show up here as a
  // higher count.
  EXPECT_EQ(services::LocalRemoteConfig::Current().fetchCount(), 1);
  ASSERT_NE(AnalyticsStandIn(), nullptr);
  // Sent through the analytics service to the platform, and written into the data folder.
  bool found = false;
  EXPECT_EQ(services::LocalAnalyticsPlatform::Current().UserProperty("zt_buildprofile", &found), "kivra_googleplay");
  EXPECT_TRUE(found);
  const auto lines = services::JsonLinesFile::ReadAll(h.dataDir() / "analytics.jsonl");
  const engine::Json expected = {{"kind", "userProperty"}, {"name", "zt_buildprofile"}, {"value", "kivra_googleplay"}};
  // The count must be exactly 1, so a property sent twice fails as well as one never written.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [&](engine::Json line) {
                            // The time differs from run to run. The lambda takes the line by
                            // value, so erasing the field leaves the lines read from the file as
                            // they were.
                            line.erase("time");
                            return line == expected;
                          }),
            1);
}

TEST_F(StartupSequenceTest, UnavailableDependenciesAreLoggedAndSkipRemoteConfiguration) {
  configure = [] {
    services::LocalAnalyticsPlatform::Current().SetStatus(services::DependencyStatus::UnavailableMissing);
  };
  Launch();
  ASSERT_TRUE(StepUntilStarted());
  EXPECT_TRUE(
      h.log().Contains(engine::LogLevel::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_FALSE(ZtApi::IsFirebaseReady());
  EXPECT_EQ(services::LocalRemoteConfig::Current().fetchCount(), 0);
  EXPECT_FALSE(h.log().Contains("Firebase Remote Done"));
  // Starts as true so that the check below proves the lookup reported a missing property, and did
  // not merely leave the flag alone.
  bool found = true;
  services::LocalAnalyticsPlatform::Current().UserProperty("zt_buildprofile", &found);
  EXPECT_FALSE(found);
  // A failed dependency check costs the launch its remote values and the user property, but
  // start-up still completes.
  EXPECT_TRUE(ZtApi::IsInitDone());
}

TEST_F(StartupSequenceTest, DependencyCheckIsWaitedForAtMostFiveSecondsAndALateAnswerStillCounts) {
  // Seven seconds lies beyond the five-second wait, so start-up goes on without an answer and the
  // answer comes in while it is already running.
  configure = [] { services::LocalAnalyticsPlatform::Current().SetDelay(7.0); };
  Launch();
  // The online settings request marks the end of the wait.
  ASSERT_TRUE(h.StepUntil([&] { return !web->Requests().empty(); }, 600));
  EXPECT_NEAR(Now(), 5.0, 0.05);
  EXPECT_FALSE(ZtApi::IsFirebaseReady());
  // From about 5.0 s this steps to about 7.2 s, just past the answer due at 7.0 s.
  h.StepSeconds(2.2);
  EXPECT_TRUE(ZtApi::IsFirebaseReady());
  ASSERT_TRUE(StepUntilStarted());
  // The settings were loaded before the answer: no remote configuration this launch.
  EXPECT_EQ(services::LocalRemoteConfig::Current().fetchCount(), 0);
}

TEST_F(StartupSequenceTest, AnswerFromTheCheckThreadReleasesTheStartUpRoutine) {
  configure = [] {
    auto& platform = services::LocalAnalyticsPlatform::Current();
    platform.SetDelay(0.5);
    // The answer is then delivered outside the frame steps, and the test has to collect it with
    // WaitForAnswer.
    platform.SetAnswerInFrame(false);
  };
  Launch();
  auto& platform = services::LocalAnalyticsPlatform::Current();
  EXPECT_FALSE(platform.WaitForAnswer());  // nothing is due yet
  h.StepSeconds(0.5);
  // The answer falls due only after the half second has been stepped; the same call made before
  // that returned false.
  ASSERT_TRUE(platform.WaitForAnswer());
  EXPECT_EQ(platform.answerCount(), 1);
  EXPECT_TRUE(ZtApi::IsFirebaseReady());
  // Readiness shows as soon as the answer is in, but the start-up routine needs frames to resume
  // and send its settings request.
  h.Step(2);
  EXPECT_FALSE(web->Requests().empty());
  ASSERT_TRUE(StepUntilStarted());
  EXPECT_EQ(services::LocalRemoteConfig::Current().fetchCount(), 1);
}

TEST_F(StartupSequenceTest, FacadesAnswerOnlyTheServicesCreatedSoFar) {
  // The three-second fetch holds start-up between [settings] and the services, which leaves a
  // window in which the other facades must still answer null.
  configure = [] { services::LocalRemoteConfig::Current().SetDelay(3.0); };
  Launch();
  ASSERT_TRUE(h.StepUntil([&] { return Child("[settings]") != nullptr; }, 600));
  EXPECT_TRUE(ZtApi::IsInitializing());
  EXPECT_NE(ZtApi::Settings(), nullptr);
  EXPECT_EQ(ZtApi::Analytics(), nullptr);
  EXPECT_EQ(ZtApi::Ads(), nullptr);
  EXPECT_EQ(ZtApi::Play(), nullptr);
  EXPECT_EQ(ZtApi::Input(), nullptr);
  EXPECT_EQ(ZtApi::Notifications(), nullptr);
  EXPECT_EQ(ZtApi::VR(), nullptr);
  ASSERT_TRUE(StepUntilInitDone());
  EXPECT_NE(ZtApi::Ads(), nullptr);
  EXPECT_NE(ZtApi::VR(), nullptr);
}

TEST_F(StartupSequenceTest, EarlyFacadeReadCreatesEveryServiceAtOnce) {
  Launch();
  // Read in the frame the framework object woke, before the dependency check has answered.
  EXPECT_FALSE(ZtApi::IsInitializing());
  EXPECT_NE(ZtApi::Ads(), nullptr);  // runs Init(true)
  // No frame is stepped since the facade read, so the whole initialisation ran inside that call.
  EXPECT_TRUE(ZtApi::IsInitDone());
  EXPECT_NE(ZtApi::VR(), nullptr);
  EXPECT_TRUE(h.log().Contains("[zentor] init done"));
  // The platform answered in the meantime, but the settings did not wait for the remote values.
  ASSERT_TRUE(StepUntilStarted());
  EXPECT_EQ(services::LocalRemoteConfig::Current().fetchCount(), 0);
  h.Step();  // the start-up screen goes once the start scene has loaded
  // Seven is [settings] plus the six services: the start-up routine that went on afterwards did
  // not create a second set.
  EXPECT_EQ(Framework()->childCount(), 7);
}

TEST_F(StartupSequenceTest, SecondFrameworkObjectInALaterSceneStaysInert) {
  Launch();
  ASSERT_TRUE(StepUntilStarted());
  ZtApi* first = ZtApi::instance();
  ASSERT_TRUE(h.LoadSceneJson(
      R"({"objects": [{"name": "[zentor]", "components": [{"type": "ZtApi", "startScene": "startup"}]}]})", "later"));
  // Gives a second start-up ample frames to create children or load its own start scene, if it
  // were going to.
  h.Step(120);
  EXPECT_EQ(ZtApi::instance(), first);
  // The loaded scene's roots come before the kept ones.
  engine::GameObject* second = h.Find("[zentor]");
  ASSERT_NE(second, nullptr);
  // Guards the checks below, which would say nothing about the second object if the search had
  // found the first one.
  ASSERT_NE(second, first->gameObject());
  EXPECT_NE(second->GetComponent<ZtApi>(), first);
  EXPECT_EQ(second->GetComponent<Zentor::PQ>(), nullptr);
  EXPECT_EQ(second->childCount(), 0);
  // The second object names "startup" as its start scene; that "later" is still active shows it
  // never got as far as loading it.
  EXPECT_EQ(ActiveScene(), "later");
}

}  // namespace
}  // namespace kivra::test
