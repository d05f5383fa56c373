// The start-up screen of the shipped first scene: the start message from settings, its buttons,
// highlights and input modules, the loading indicator, closing into the start scene, and its
// place in front of the viewer in VR.

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/eventsystems/StandaloneInputModule.h"
#include "engine/input/InputFeed.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/ZtApi.h"
#include "framework/input/UniversalStandaloneInputModule.h"
#include "framework/startup/StartupUI.h"
#include "framework/testkit/FrameworkTest.h"
#include "services/outbox/Outbox.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace kivra::test {
namespace {

using Zentor::StartupUI;
using Zentor::ZtApi;

// Launches the shipped first scene and follows its start-up screen from the message settings to
// the start scene. WithSettings stores remote values in configure, so it has to be called before
// the launch that should see them. LaunchShipped edits a copy of the scene and launches it, the
// StepUntil helpers run frames until the message shows or initialisation completes, and the tests
// then press buttons or read components by path. These paths hold only while the screen sits under
// the framework object; in VR it moves under the camera.
constexpr const char* kScreen = "[zentor]/StartupUI";
constexpr const char* kMessage = "[zentor]/StartupUI/Canvas/Message";
constexpr const char* kLoading = "[zentor]/StartupUI/Canvas/Loading";
constexpr const char* kOK = "[zentor]/StartupUI/Canvas/Message/OK";
constexpr const char* kMore = "[zentor]/StartupUI/Canvas/Message/More";

// Objects are looked up by path on each call and not kept, because the tests destroy, hide or move
// them between steps.
class StartupUITest : public FrameworkTest {
 protected:
  // The start message's settings, given by the remote configuration.
  void WithSettings(std::map<std::string, std::string> values) {
    // Captures a copy, since the lambda runs later, during the launch, when the parameter no
    // longer exists.
    configure = [values] {
      for (const auto& [key, value] : values) services::LocalRemoteConfig::Current().SetValue(key, value);
    };
  }

  // The shipped first scene with its framework fields changed and more objects beside it.
  void LaunchShipped(const engine::Json& frameworkFields = engine::Json::object(),
                     const engine::Json& extraObjects = engine::Json::array()) {
    engine::Json scene = ResourceOverlay::Shipped("scenes/startup.json");
    // Taken by reference so that the edits land in the scene. The framework is expected to be the
    // first component of "[zentor]", and each given field replaces or adds one of its keys.
    for (auto& o : scene["objects"])
      if (o.value("name", "") == "[zentor]")
        for (auto it = frameworkFields.begin(); it != frameworkFields.end(); ++it)
          o["components"][0][it.key()] = it.value();
    for (const auto& o : extraObjects) scene["objects"].push_back(o);
    LaunchScene(scene);
  }

  bool StepUntilMessage(const std::string& path = kMessage) {
    return h.StepUntil(
        [this, &path] {
          // Looked up again on each check: in VR the path only starts to exist once the screen has
          // moved. A missing object counts as not shown yet.
          engine::GameObject* m = h.Find(path);
          return m && m->activeInHierarchy();
        },
        60 * 60);
  }

  bool StepUntilInitComplete() {
    bool raised = false;
    // Only an event raised after this point sets the flag, so call it directly after launching.
    // The event's bool argument is ignored; completion alone counts.
    ZtApi::OnInitComplete().Subscribe([&raised](bool) { raised = true; });
    return h.StepUntil([&raised] { return raised; }, 60 * 60);
  }

  // Null both when the screen is gone and when it has left the framework object, which the VR test
  // relies on.
  StartupUI* Screen() const {
    engine::GameObject* go = h.Find(kScreen);
    return go ? go->GetComponent<StartupUI>() : nullptr;
  }
  engine::Text* TextAt(const std::string& path) const {
    engine::GameObject* go = h.Find(path);
    return go ? go->GetComponent<engine::Text>() : nullptr;
  }
  // Unlike the lookups above, this one needs the object to exist, so use it only while the screen
  // is there. An inactive button is fine.
  engine::Animation* Highlight(const std::string& path) const {
    return h.Find(path)->GetComponent<engine::Animation>();
  }
  bool Active(const std::string& path) const {
    engine::GameObject* go = h.Find(path);
    return go && go->activeInHierarchy();
  }
  // Calls the button directly, without pointer or key input, so a press does not depend on which
  // input module is enabled.
  void Press(const std::string& path) { h.Find(path)->GetComponent<engine::Button>()->Press(); }
  engine::EventSystem* Events() const {
    engine::GameObject* go = h.Find("EventSystem");
    return go ? go->GetComponent<engine::EventSystem>() : nullptr;
  }
};

TEST_F(StartupUITest, WithoutMessageTextTheReadyActionRunsAndTheScreenGoes) {
  LaunchShipped();
  ASSERT_NE(Screen(), nullptr);
  EXPECT_FALSE(Active(kMessage));
  EXPECT_FALSE(Active(kLoading));
  ASSERT_TRUE(StepUntilInitComplete());
  h.Step();
  // The event system went at once; the start scene is on its way.
  EXPECT_EQ(h.Find("EventSystem"), nullptr);
  EXPECT_FALSE(ZtApi::DidShowStartMessage());
  ASSERT_TRUE(StepUntilStarted(5));
  // The screen is removed in reaction to the scene load, so it is checked one frame after the
  // start.
  h.Step();
  EXPECT_EQ(h.Find(kScreen), nullptr);  // a scene other than the first has loaded
}

TEST_F(StartupUITest, WithoutMessageTextAndNoSceneToLoadTheScreenGoesOneSecondLater) {
  // With no scene to load, nothing else would remove the screen, so this covers its own timed
  // removal.
  LaunchShipped({{"actionReady", "Nothing"}});
  ASSERT_TRUE(StepUntilInitComplete());
  h.Step();
  EXPECT_EQ(h.Find("EventSystem"), nullptr);
  // The two waits bracket the one-second delay: at about 0.9 seconds the screen is still there, at
  // about 1.1 it is gone. The event system does not wait for it.
  h.StepSeconds(0.9);
  EXPECT_NE(h.Find(kScreen), nullptr);
  h.StepSeconds(0.2);
  EXPECT_EQ(h.Find(kScreen), nullptr);
}

TEST_F(StartupUITest, MessageWaitsForOkThenClosesIntoTheStartScene) {
  WithSettings({{"zt_msg_text", "Please accept our terms"}});
  LaunchShipped();
  ASSERT_TRUE(StepUntilMessage());
  EXPECT_EQ(TextAt(kMessage + std::string("/Text"))->text, "Please accept our terms");
  // The size used when zt_msg_fontsize is absent; the style cases below cover other values.
  EXPECT_EQ(TextAt(kMessage + std::string("/Text"))->fontSize, 14);
  EXPECT_EQ(TextAt(kOK + std::string("/Label"))->text, "OK");
  EXPECT_FALSE(Active(kMore));  // no link, no more-info button
  EXPECT_TRUE(ZtApi::DidShowStartMessage());
  ASSERT_NE(Events(), nullptr);
  // OK is selected as soon as the message shows, which is also what switches on its highlight.
  EXPECT_EQ(Events()->currentSelectedGameObject(), h.Find(kOK));

  // The start scene waits for the user.
  h.StepSeconds(30);
  EXPECT_EQ(ActiveScene(), "startup");
  EXPECT_NE(h.Find("EventSystem"), nullptr);

  Press(kOK);
  EXPECT_FALSE(Active(kMessage));
  // The count is stored by the press itself, before any further frame runs and before the scene
  // changes.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(StartupUI::kOkCountKey), 1);
  EXPECT_EQ(ActiveScene(), "startup");  // the ready action comes at the end of the frame
  ASSERT_TRUE(StepUntilStarted(5));
  h.Step();
  EXPECT_EQ(h.Find(kScreen), nullptr);
}

TEST_F(StartupUITest, AStartMessageCheckSeesTheMessageOnceItShows) {
  WithSettings({{"zt_msg_text", "Terms"}});
  const engine::Json check = {{"type", "DidShowStartMessageCheck"},
                              {"checkWhen", "Continuous"},
                              {"actionWhen", "ValueChange"},
                              {"whenTrue", "Activate"},
                              {"objectTrue", "Target"},
                              {"whenFalse", "None"}};
  // Target starts inactive and whenFalse does nothing, so only a change of the check to true can
  // activate it.
  LaunchShipped({}, {{{"name", "Target"}, {"active", false}}, {{"name", "Check"}, {"components", {check}}}});
  h.Step(2);
  EXPECT_FALSE(h.Find("Target")->activeSelf());
  ASSERT_TRUE(StepUntilMessage());
  // Gives the continuous check one more frame to notice the change and act on it.
  h.Step();
  EXPECT_TRUE(h.Find("Target")->activeSelf());
}

TEST_F(StartupUITest, AMessageWithoutAnOkButtonToAnswerItDoesNotHoldTheAppBack) {
  WithSettings({{"zt_msg_text", "Terms"}});
  engine::Json scene = ResourceOverlay::Shipped("scenes/startup.json");
  // Removes only the screen's reference to its OK button, while the button object stays in the
  // scene. Without that reference nothing could answer the message, so it is skipped with a
  // warning and start-up goes on.
  for (auto& o : scene["objects"])
    if (o.value("name", "") == "[zentor]") o["children"][0]["components"][1].erase("buttonOK");
  LaunchScene(scene);
  ASSERT_TRUE(StepUntilStarted(40));
  EXPECT_FALSE(ZtApi::DidShowStartMessage());
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "start message not shown"));
}

TEST_F(StartupUITest, OkShowsTheLoadingIndicatorWhenTheFrameworkAsksForIt) {
  WithSettings({{"zt_msg_text", "Hello"}});
  LaunchShipped({{"showLoadingUI", true}});
  EXPECT_TRUE(Active(kLoading));
  ASSERT_TRUE(StepUntilMessage());
  // No frame is stepped after the press, so the message must be hidden and the indicator visible
  // as soon as the call returns.
  Press(kOK);
  EXPECT_TRUE(Active(kLoading));
  EXPECT_FALSE(Active(kMessage));
}

TEST_F(StartupUITest, OkPressesAreCountedOverLaunches) {
  WithSettings({{"zt_msg_text", "Hello"}});
  for (int launch = 1; launch <= 2; ++launch) {
    SCOPED_TRACE(launch);
    // The configured settings and the stored preferences carry over a relaunch, so the second
    // round shows the message again and raises the count from 1 to 2.
    if (launch > 1) Relaunch();
    LaunchShipped();
    ASSERT_TRUE(StepUntilMessage());
    Press(kOK);
    ASSERT_TRUE(StepUntilStarted(5));
  }
  // Relaunches once more before reading, so the count must come from what was stored and not from
  // the running app.
  Relaunch();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(StartupUI::kOkCountKey), 2);
}

// One row of message settings with the look they should give. moreLabel counts only when moreShown
// is true, and swapped means that OK and More exchange both their image and label colours.
struct StyleCase {
  const char* name;
  std::map<std::string, std::string> settings;
  int fontSize;
  bool moreShown;
  std::string moreLabel;
  bool swapped;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of StyleCase.
// Without it, failures would print the struct as raw bytes.
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class StartupUIStyleTest : public StartupUITest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StartupUIStyleTest, MessageFollowsTheSettings) {
  const StyleCase& c = GetParam();
  // Copied because the parameter is const. Each row needs a message text, or no message would
  // appear and there would be nothing to style.
  std::map<std::string, std::string> settings = c.settings;
  settings["zt_msg_text"] = "Text";
  WithSettings(settings);
  LaunchShipped();
  // The colours are read before the message appears, because the style is applied with it. Read
  // afterwards, a swapped pair would be compared with itself.
  const engine::Color okColor = h.Find(kOK)->GetComponent<engine::Image>()->color;
  const engine::Color moreColor = h.Find(kMore)->GetComponent<engine::Image>()->color;
  const engine::Color okText = TextAt(kOK + std::string("/Label"))->color;
  const engine::Color moreText = TextAt(kMore + std::string("/Label"))->color;
  ASSERT_TRUE(StepUntilMessage());

  EXPECT_EQ(TextAt(kMessage + std::string("/Text"))->fontSize, c.fontSize);
  EXPECT_EQ(Active(kMore), c.moreShown);
  if (c.moreShown) {
    EXPECT_EQ(TextAt(kMore + std::string("/Label"))->text, c.moreLabel);
  }
  // In the swapped case OK must carry the colour More had at launch and the other way round. More
  // is checked even when hidden, since the swap does not depend on a link.
  EXPECT_EQ(h.Find(kOK)->GetComponent<engine::Image>()->color, c.swapped ? moreColor : okColor);
  EXPECT_EQ(h.Find(kMore)->GetComponent<engine::Image>()->color, c.swapped ? okColor : moreColor);
  EXPECT_EQ(TextAt(kOK + std::string("/Label"))->color, c.swapped ? moreText : okText);
  EXPECT_EQ(TextAt(kMore + std::string("/Label"))->color, c.swapped ? okText : moreText);
}

// Only the exact text "update" swaps the colours, so "Update" does not. A font size that is not an
// integer gives 14, and a link without a label shows "privacy policy".
INSTANTIATE_TEST_SUITE_P(
    Settings, StartupUIStyleTest,
    ::testing::Values(StyleCase{"Defaults", {}, 14, false, "", false},
                      StyleCase{"FontSize", {{"zt_msg_fontsize", "22"}}, 22, false, "", false},
                      StyleCase{"FontSizeNotAnInteger", {{"zt_msg_fontsize", "big"}}, 14, false, "", false},
                      StyleCase{"MoreWithDefaultLabel",
                                {{"zt_msg_moreurl", "https://www.zentor.com/privacy"}},
                                14,
                                true,
                                "privacy policy",
                                false},
                      StyleCase{"MoreWithLabel",
                                {{"zt_msg_moreurl", "https://www.zentor.com/terms"}, {"zt_msg_morelabel", "Terms"}},
                                14,
                                true,
                                "Terms",
                                false},
                      StyleCase{"UpdateStyleSwapsColours", {{"zt_msg_style", "update"}}, 14, false, "", true},
                      StyleCase{"OtherStyleKeepsColours", {{"zt_msg_style", "Update"}}, 14, false, "", false}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

TEST_F(StartupUITest, OkLabelComesFromSettings) {
  WithSettings({{"zt_msg_text", "New version"}, {"zt_msg_oklabel", "Continue"}});
  LaunchShipped();
  ASSERT_TRUE(StepUntilMessage());
  EXPECT_EQ(TextAt(kOK + std::string("/Label"))->text, "Continue");
}

TEST_F(StartupUITest, MoreOpensTheLinkThroughTheDeviceAndRefusesOtherSchemes) {
  for (const std::string url : {"https://www.zentor.com/privacy", "javascript:alert(1)"}) {
    SCOPED_TRACE(url);
    // The first address uses the fixture as it starts; the second needs a new run to launch the
    // scene again.
    if (url != "https://www.zentor.com/privacy") Relaunch();
    WithSettings({{"zt_msg_text", "Terms"}, {"zt_msg_moreurl", url}});
    LaunchShipped();
    ASSERT_TRUE(StepUntilMessage());
    Press(kMore);
    const auto opened = services::Outbox::Current().Entries("link.open");
    // rfind with position 0 can match only at the start, so this is a prefix test: the https link
    // must be recorded once, the other not at all.
    if (url.rfind("https:", 0) == 0) {
      ASSERT_EQ(opened.size(), 1u);
      EXPECT_EQ(opened[0]["url"], url);
    } else {
      EXPECT_TRUE(opened.empty());
    }
    EXPECT_TRUE(Active(kMessage));  // the message stays until OK
  }
}

TEST_F(StartupUITest, EscapeReleasedWhileTheMessageShowsQuits) {
  WithSettings({{"zt_msg_text", "Terms"}});
  LaunchShipped();
  // A full press and release before the message shows must not be remembered and acted on later.
  engine::InputFeed::KeyPress(engine::KeyCode::Escape);  // before the message: nothing
  h.Step(3);
  EXPECT_FALSE(engine::Application::quitRequested());
  ASSERT_TRUE(StepUntilMessage());
  // Down and up are sent apart with frames between them, which tells quitting on release from
  // quitting on press.
  engine::InputFeed::KeyDown(engine::KeyCode::Escape);
  h.Step(2);
  EXPECT_FALSE(engine::Application::quitRequested());  // on release, not on press
  engine::InputFeed::KeyUp(engine::KeyCode::Escape);
  h.Step();
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(StartupUITest, HighlightsFollowTheSelection) {
  WithSettings({{"zt_msg_text", "Terms"}, {"zt_msg_moreurl", "https://www.zentor.com/privacy"}});
  LaunchShipped();
  EXPECT_FALSE(Highlight(kOK)->enabled());
  EXPECT_FALSE(Highlight(kMore)->enabled());
  ASSERT_TRUE(StepUntilMessage());
  // The highlights follow the selection in a frame of their own, so one step is needed after the
  // message appears and after each change of selection.
  h.Step();
  EXPECT_TRUE(Highlight(kOK)->enabled());
  EXPECT_TRUE(Highlight(kOK)->isPlaying());
  EXPECT_FALSE(Highlight(kMore)->enabled());

  Events()->SetSelectedGameObject(h.Find(kMore));
  h.Step();
  EXPECT_FALSE(Highlight(kOK)->enabled());
  EXPECT_TRUE(Highlight(kMore)->enabled());
  EXPECT_TRUE(Highlight(kMore)->isPlaying());

  // The message object is neither button, so the last highlight stays on. That differs from an
  // empty selection, checked below, which turns both off.
  Events()->SetSelectedGameObject(h.Find(kMessage));  // another object: no change
  h.Step();
  EXPECT_FALSE(Highlight(kOK)->enabled());
  EXPECT_TRUE(Highlight(kMore)->enabled());

  Events()->SetSelectedGameObject(nullptr);
  h.Step();
  EXPECT_FALSE(Highlight(kOK)->enabled());
  EXPECT_FALSE(Highlight(kMore)->enabled());
}

TEST_F(StartupUITest, GazeModuleStaysWhileTheGameInputPackageIsUsed) {
  WithSettings({{"zt_msg_text", "Terms"}});
  LaunchShipped();
  ASSERT_TRUE(StepUntilMessage());
  engine::GameObject* es = h.Find("EventSystem");
  auto* gaze = es->GetComponent<Zentor::UniversalStandaloneInputModule>();
  ASSERT_NE(gaze, nullptr);  // put there by the input service
  EXPECT_TRUE(gaze->enabled());
  // The gaze module is itself a StandaloneInputModule and so turns up in this list; the test below
  // has to leave it out.
  for (auto* m : es->GetComponents<engine::StandaloneInputModule>())
    if (m != gaze) {
      EXPECT_FALSE(m->enabled());
    }
}

TEST_F(StartupUITest, StandardModuleTakesOverWithoutTheGameInputPackage) {
  // Written before the launch, because the profile is read while the framework starts.
  overlay.WriteProfile("Kivra_GooglePlay", {{"disableGameInput", true}});
  WithSettings({{"zt_msg_text", "Terms"}});
  LaunchShipped();
  // A gaze module that was switched on before the message: the message turns it off.
  engine::GameObject* es = h.Find("EventSystem");
  auto* gaze = es->AddComponent<Zentor::UniversalStandaloneInputModule>();
  // Reverses the wanted state, with gaze on and the standard modules off, so the checks below pass
  // only if the message switches them over.
  for (auto* m : es->GetComponents<engine::StandaloneInputModule>())
    if (m != gaze) m->SetEnabled(false);
  ASSERT_TRUE(StepUntilMessage());
  EXPECT_FALSE(gaze->enabled());
  int standardOn = 0;
  for (auto* m : es->GetComponents<engine::StandaloneInputModule>())
    if (m != gaze && m->enabled()) ++standardOn;
  EXPECT_EQ(standardOn, 1);
  const auto& modules = Events()->modules();
  // The event system must be left with a single module; one that is switched off no longer appears
  // in its list.
  EXPECT_EQ(modules.size(), 1u);
  // EXPECT_EQ does not end the test, so an empty list must not be indexed here.
  EXPECT_NE(modules.empty() ? nullptr : modules[0].get(), gaze);
}

TEST_F(StartupUITest, InVrTheScreenHangsInFrontOfTheViewerAndTheNoticeStillReachesTheFramework) {
  WithSettings({{"zt_msg_text", "Terms"}});
  // The viewer component on the camera is what makes the screen change its parent. Without one it
  // stays where it is, as the next test shows.
  const engine::Json camera = {
      {"name", "Main Camera"},
      {"tag", "MainCamera"},
      {"components", {{{"type", "Camera"}}, {{"type", "UniversalVRViewer"}, {"startMode", "KeepCurrent"}}}}};
  LaunchShipped(engine::Json::object(), engine::Json::array({camera}));
  ASSERT_TRUE(StepUntilMessage("Main Camera/StartupUI/Canvas/Message"));
  StartupUI* ui = Screen();
  ASSERT_EQ(ui, nullptr);  // no longer under the framework object
  engine::GameObject* screen = h.Find("Main Camera/StartupUI");
  ASSERT_NE(screen, nullptr);
  ui = screen->GetComponent<StartupUI>();
  EXPECT_TRUE(ui->vrEnabled);
  // Relative to the camera, which is now the parent: 600 units ahead at half size. The canvas
  // below it is reset to zero offset and scale one, so the screen object alone sets the placement.
  EXPECT_EQ(screen->transform()->localPosition(), engine::Vector3(0, 0, 600));
  EXPECT_EQ(screen->transform()->localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
  engine::GameObject* canvasObject = h.Find("Main Camera/StartupUI/Canvas");
  EXPECT_EQ(canvasObject->GetComponent<engine::Canvas>()->renderMode, engine::RenderMode::WorldSpace);
  EXPECT_EQ(canvasObject->transform()->localPosition(), engine::Vector3::zero);
  EXPECT_EQ(canvasObject->transform()->localScale(), engine::Vector3::one);
  EXPECT_TRUE(ZtApi::DidShowStartMessage());
  // The framework is no longer the screen's parent, so this checks that the notice still found its
  // receiver.
  EXPECT_FALSE(h.log().Contains(engine::LogLevel::Error, "_ShowStartMessage"));

  // kOK names the place under the framework object and finds nothing now, so the button is reached
  // by its new path.
  h.Find("Main Camera/StartupUI/Canvas/Message/OK")->GetComponent<engine::Button>()->Press();
  ASSERT_TRUE(StepUntilStarted(5));
}

TEST_F(StartupUITest, WithoutAViewerVrModeOnlyTurnsTheCanvasIntoTheWorld) {
  // Without this the ready action would load the start scene, which removes the screen before it
  // can be inspected.
  LaunchShipped({{"actionReady", "Nothing"}});
  ASSERT_TRUE(StepUntilInitDone());  // the shipped profile starts in VR
  StartupUI* ui = Screen();
  ASSERT_NE(ui, nullptr);
  EXPECT_TRUE(ui->vrEnabled);
  // With no viewer to attach to, the screen keeps its parent and only the canvas's render mode
  // changes.
  EXPECT_EQ(h.Find(kScreen)->parent(), Framework());
  EXPECT_EQ(h.Find("[zentor]/StartupUI/Canvas")->GetComponent<engine::Canvas>()->renderMode,
            engine::RenderMode::WorldSpace);
}

}  // namespace
}  // namespace kivra::test
