// The end of start-up: "ApplyToProfile", the "OnZtReady" broadcast, OnInitComplete, the ready
// actions and the hand-over to the start-up screen.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/Settings.h"
#include "framework/startup/StartupUI.h"
#include "framework/testkit/FrameworkTest.h"

namespace kivra::test {

// Counts the ready broadcasts an object receives.
class ReadyProbe : public engine::Behaviour {
 public:
  // Reached by name through the registration below, so the registered string has to match the name
  // that is broadcast.
  void OnZtReady() { ++received; }
  // A count rather than a flag, so that a second broadcast would be noticed.
  int received = 0;
};

KIVRA_REGISTER_COMPONENT(ReadyProbe, engine::Behaviour) { type.Method("OnZtReady", &ReadyProbe::OnZtReady); }

namespace {

using Zentor::ZtApi;

class ReadyActionTest : public FrameworkTest {
 protected:
  // Gives -1 when the object does not exist, which keeps "gone" apart from "there but never told"
  // (0). The object must carry a ReadyProbe.
  int Received(const std::string& path) {
    engine::GameObject* go = h.Find(path);
    return go ? go->GetComponent<ReadyProbe>()->received : -1;
  }
};

TEST_F(ReadyActionTest, BroadcastsReadyToActiveObjectsThenRaisesInitComplete) {
  const engine::Json probe = {{"type", "ReadyProbe"}};
  LaunchWith({}, {{{"name", "Menu"},
                   {"components", {probe}},
                   {"children",
                    {{{"name", "Button"}, {"components", {probe}}},
                     {{"name", "Hidden"}, {"active", false}, {"components", {probe}}}}}},
                  {{"name", "Off"}, {"active", false}, {"components", {probe}}}});
  // Lives outside the first scene's fate: the start scene replaces Menu and its probe, while this
  // probe can still be read afterwards.
  engine::GameObject* kept = engine::GameObject::Create("Kept");
  kept->AddComponent<ReadyProbe>();
  engine::DontDestroyOnLoad(kept);

  std::vector<bool> raised;
  int menuAtRaise = -1;
  // Reads Menu's counter inside the callback, because Menu no longer exists once the start scene
  // is loaded. A value of 1 there proves the order; 0 would mean that the event was raised before
  // the broadcast.
  ZtApi::OnInitComplete().Subscribe([&](bool done) {
    raised.push_back(done);
    menuAtRaise = Received("Menu");
  });
  ASSERT_TRUE(StepUntilStarted());
  EXPECT_EQ(raised, std::vector<bool>{true});
  EXPECT_EQ(menuAtRaise, 1);           // the broadcast came first
  EXPECT_EQ(h.Find("Menu"), nullptr);  // the start scene replaced the first scene
  EXPECT_EQ(kept->GetComponent<ReadyProbe>()->received, 1);
}

TEST_F(ReadyActionTest, ReadyReachesActiveChildrenButNotInactiveObjects) {
  const engine::Json probe = {{"type", "ReadyProbe"}};
  // The action "Nothing" keeps the first scene loaded, so the counters can still be read after
  // start-up has ended.
  LaunchWith({{"actionReady", "Nothing"}}, {{{"name", "Menu"},
                                             {"components", {probe}},
                                             {"children",
                                              {{{"name", "Button"}, {"components", {probe}}},
                                               {{"name", "Hidden"}, {"active", false}, {"components", {probe}}}}}},
                                            {{"name", "Off"}, {"active", false}, {"components", {probe}}}});
  ASSERT_TRUE(StepUntilInitDone());
  // Leaves time for the broadcast, and for any unwanted repeat, which would turn the 1s below into
  // 2s.
  h.StepSeconds(3);
  EXPECT_EQ(Received("Menu"), 1);
  EXPECT_EQ(Received("Menu/Button"), 1);
  // 0 and not -1: the object is found, but being inactive it gets no message even though its
  // parent did.
  EXPECT_EQ(Received("Menu/Hidden"), 0);
  EXPECT_EQ(Received("Off"), 0);
}

TEST_F(ReadyActionTest, SettingsArrivingDuringStartUpReachTheProfileAtTheEnd) {
  Launch();
  ASSERT_TRUE(StepUntilInitDone());
  // A value that shows up after the settings were loaded, before start-up ends.
  Zentor::Settings::defaultSettings()["zt_ads_priority"] = "late,max";
  // The late setting gets through because settings are applied to the profile again at the end of
  // start-up. Applying them only when they are loaded would miss it.
  ASSERT_TRUE(StepUntilStarted());
  EXPECT_EQ(SettingsObject()->BuildProfile()->adsPriority, "late,max");
}

// One start-up configuration: fields override the framework component's own, and sceneAfter is the
// scene expected to be active at the end. The name becomes part of the test's name, so it may hold
// only letters and digits.
struct ReadyCase {
  const char* name;
  engine::Json fields;
  std::string sceneAfter;
};

class ReadyActionKindTest : public ReadyActionTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(ReadyActionKindTest, PerformsTheConfiguredAction) {
  const ReadyCase& c = GetParam();
  engine::Json fields = c.fields;
  // Every case names the target, but only "ActiveObject" may need it. Working on a copy is
  // necessary because the parameter is const.
  fields["activateObject"] = "Target";
  LaunchWith(fields, {{{"name", "Target"}, {"active", false}}});
  int readyFrame = -1;
  ZtApi::OnInitComplete().Subscribe([&](bool) { readyFrame = engine::Time::frameCount(); });
  // Waits for the event itself, for at most 1800 frames, rather than for a scene change, since
  // some of the actions never load a scene.
  ASSERT_TRUE(h.StepUntil([&] { return readyFrame >= 0; }, 60 * 30));
  // An asynchronous load finishes some frames after the event, so the active scene is checked only
  // after a short wait.
  h.Step(5);
  EXPECT_EQ(ActiveScene(), c.sceneAfter);
  if (c.fields.value("actionReady", "") == "ActiveObject") {
    // Looked up again by name and only in this case, where the first scene stays loaded. The
    // target started inactive, so finding it active is the work of the ready action.
    ASSERT_NE(h.Find("Target"), nullptr);
    EXPECT_TRUE(h.Find("Target")->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ReadyActionKindTest,
    ::testing::Values(ReadyCase{"LoadSceneAsync", {{"actionReady", "LoadScene"}}, "fetch-content"},
                      ReadyCase{
                          "LoadSceneAtOnce", {{"actionReady", "LoadScene"}, {"loadAsync", false}}, "fetch-content"},
                      ReadyCase{"LoadSceneWithoutName", {{"actionReady", "LoadScene"}, {"startScene", ""}}, "startup"},
                      ReadyCase{"ActiveObject", {{"actionReady", "ActiveObject"}}, "startup"},
                      ReadyCase{"Nothing", {{"actionReady", "Nothing"}}, "startup"}),
    [](const ::testing::TestParamInfo<ReadyCase>& info) { return std::string(info.param.name); });

TEST_F(ReadyActionTest, AsynchronousLoadCompletesFramesAfterTheReadyAction) {
  for (bool async : {false, true}) {
    SCOPED_TRACE(async ? "async" : "at once");
    // The first round uses the fresh fixture; the second needs a new app run before it can launch
    // again.
    if (async) Relaunch();
    LaunchWith({{"loadAsync", async}});
    // Both frame numbers are taken in callbacks, so they record when the events happened and not
    // when the stepping loop noticed them.
    int readyFrame = -1;
    int loadedFrame = -1;
    ZtApi::OnInitComplete().Subscribe([&](bool) { readyFrame = engine::Time::frameCount(); });
    h.engine().scenes().sceneLoaded.Subscribe(
        [&](engine::Scene*, engine::LoadSceneMode) { loadedFrame = engine::Time::frameCount(); });
    ASSERT_TRUE(StepUntilStarted());
    // At once means that the scene is loaded in the very frame of the ready event, a difference of
    // 0. The asynchronous way has to take at least two frames more.
    if (async)
      EXPECT_GE(loadedFrame - readyFrame, 2);
    else
      EXPECT_EQ(loadedFrame, readyFrame);
  }
}

TEST_F(ReadyActionTest, StartupScreenIsPreparedOnWakeAndTakesTheReadyAction) {
  engine::Json screen = {{"name", "StartupUI"},
                         {"components", {{{"type", "StartupUI"}, {"loadingRoot", "[zentor]/StartupUI/Loading"}}}},
                         {"children", {{{"name", "Loading"}, {"active", false}}}}};
  engine::Json component = FrameworkComponent();
  // The loading object is inactive in the scene, so it can only be seen active below if this flag
  // switched it on.
  component["showLoadingUI"] = true;
  LaunchScene({{"objects", {{{"name", "[zentor]"}, {"components", {component}}, {"children", {screen}}}}}});

  auto* ui = h.Find("[zentor]/StartupUI")->GetComponent<Zentor::StartupUI>();
  // Checked straight after the launch, before the test steps any frame: the target scene and the
  // loading indicator are already set up on wake.
  EXPECT_EQ(ui->gotoScene, "fetch-content");
  EXPECT_TRUE(h.Find("[zentor]/StartupUI/Loading")->activeSelf());
  ASSERT_TRUE(StepUntilInitDone());
  EXPECT_TRUE(ui->vrEnabled);  // the shipped profile starts in VR

  ASSERT_TRUE(StepUntilStarted());
  // The screen outlasts the moment start-up counts as finished and is removed within the next 1.1
  // s, so its disappearance must not be expected right away.
  ASSERT_NE(h.Find("[zentor]/StartupUI"), nullptr);
  h.StepSeconds(1.1);
  EXPECT_EQ(h.Find("[zentor]/StartupUI"), nullptr);
}

TEST_F(ReadyActionTest, LoadingIndicatorStaysHiddenWithoutShowLoadingUI) {
  // Here the loading object starts active, the reverse of the test above. The framework therefore
  // has to hide it and cannot just leave it as it is.
  engine::Json screen = {{"name", "StartupUI"},
                         {"components", {{{"type", "StartupUI"}, {"loadingRoot", "[zentor]/StartupUI/Loading"}}}},
                         {"children", {{{"name", "Loading"}}}}};
  LaunchScene({{"objects", {{{"name", "[zentor]"}, {"components", {FrameworkComponent()}}, {"children", {screen}}}}}});
  EXPECT_FALSE(h.Find("[zentor]/StartupUI/Loading")->activeSelf());
}

TEST_F(ReadyActionTest, StartMessageNoticeIsRecorded) {
  Launch();
  EXPECT_FALSE(ZtApi::DidShowStartMessage());
  // Sent by name to the framework object, as an outside caller would do it. The name is a fixed
  // contract: renaming the handler would break this notice without a compile error.
  Framework()->SendMessage("_ShowStartMessage");
  EXPECT_TRUE(ZtApi::DidShowStartMessage());
}

}  // namespace
}  // namespace kivra::test
