// Controller UI selection: the first selection by mode, waiting for the controller, recovery,
// TV handling, highlight colours on every selectable, and nothing while stereo is on. Also the
// controller look, which reads the framework's axes.

#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "framework/core/ZtApi.h"
#include "framework/input/ControlInput.h"
#include "framework/input/EasyUiSelect.h"
#include "framework/vr/VRSystem.h"
#include "framework/vr/VRSystemEmulator.h"
#include "services/device/LocalDevice.h"

namespace kivra::test {
namespace {

using Zentor::EasyUiSelect;

class EasyUiSelectTest : public InputTest {
 protected:
  // The detected-mouse flag is static and outlives a scene, so without this reset the test that
  // moves the mouse could turn highlights green in tests that expect white.
  void SetUp() override { EasyUiSelect::ResetDetectedMouseInput(); }
  // Keys in `fields` are written last, so they add to the defaults or replace them; an empty
  // object leaves just firstSelected set. The single step lets the component run before a test
  // checks it.
  void Load(const engine::Json& fields) {
    engine::Json select = {{"type", "EasyUiSelect"}, {"firstSelected", "Canvas/First"}};
    for (auto it = fields.begin(); it != fields.end(); ++it) select[it.key()] = it.value();
    engine::Json scene = {{"objects",
                           {{{"name", "EventSystem"}, {"components", {{{"type", "EventSystem"}}}}},
                            {{"name", "Canvas"},
                             {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
                             {"children",
                              {{{"name", "First"}, {"components", {{{"type", "Image"}}, {{"type", "Button"}}}}},
                               {{"name", "Second"}, {"components", {{{"type", "Image"}}, {{"type", "Button"}}}}}}}},
                            {{"name", "Select"}, {"components", {select}}}}}};
    ASSERT_TRUE(h.LoadSceneJson(scene.dump(), "select"));
    h.Step(1);
  }
  engine::GameObject* Selected() { return engine::EventSystem::current()->currentSelectedGameObject(); }
  EasyUiSelect* Select() { return h.Find("Select")->GetComponent<EasyUiSelect>(); }
  // Reads the button's colour block, not the colour being drawn, so the check works whether or not
  // the button is highlighted at that moment.
  engine::Color Highlight(const char* path) {
    return h.Find(path)->GetComponent<engine::Button>()->colors.highlightedColor;
  }
};

TEST_F(EasyUiSelectTest, ImmediateSelectsTheFirstElementAndRecoversALostSelection) {
  LaunchInput();
  Load({});
  EXPECT_EQ(Selected(), h.Find("Canvas/First"));
  EXPECT_EQ(engine::EventSystem::current()->firstSelectedGameObject.get(), h.Find("Canvas/First"));
  engine::EventSystem::current()->SetSelectedGameObject(nullptr);
  h.Step(1);
  EXPECT_EQ(Selected(), h.Find("Canvas/First"));
}

TEST_F(EasyUiSelectTest, WaitingForTheControllerClearsTheSelectionUntilAnAxisMoves) {
  LaunchInput();
  Load({{"mode", "WairForControllerInput"}, {"submit", ""}});
  EXPECT_TRUE(Select()->waitingForInput());
  // In the default mode an empty selection is refilled within one frame, so five empty frames show
  // that recovery is held back while waiting.
  h.Step(5);
  EXPECT_EQ(Selected(), nullptr);
  engine::InputFeed::KeyPress("space");  // Submit, but the name is empty: never asked
  h.Step(3);
  EXPECT_TRUE(Select()->waitingForInput());
  engine::InputFeed::KeyPress("up");
  h.Step(3);
  EXPECT_FALSE(Select()->waitingForInput());
  EXPECT_NE(Selected(), nullptr);
}

TEST_F(EasyUiSelectTest, WaitingOnceIsSkippedAfterAControllerWasUsed) {
  LaunchInput();
  // The key comes before Load so that the new scene's component starts with the controller use
  // already recorded.
  engine::InputFeed::KeyPress("f2");
  h.Step(3);
  ASSERT_TRUE(input()->WasControllerUsed());
  Load({{"mode", "WairForControllerInputOnce"}});
  EXPECT_FALSE(Select()->waitingForInput());
  EXPECT_EQ(Selected(), h.Find("Canvas/First"));
}

TEST_F(EasyUiSelectTest, HighlightColoursFollowTheControllerOnEverySelectable) {
  LaunchInput();
  Load({{"conditionalHighlight", true}});
  EXPECT_EQ(Highlight("Canvas/First"), engine::Color::white);
  // Second is not the selected button, so its colour shows that the component reaches beyond its
  // own firstSelected.
  EXPECT_EQ(Highlight("Canvas/Second"), engine::Color::white);
  engine::InputFeed::KeyPress("f2");
  h.Step(3);
  EXPECT_EQ(Highlight("Canvas/First"), engine::Color::green);
  EXPECT_EQ(Highlight("Canvas/Second"), engine::Color::green);
}

TEST_F(EasyUiSelectTest, TheMouseCountsAsAControllerOnceSeenForTheProcess) {
  LaunchInput();
  Load({{"conditionalHighlight", true}});
  engine::InputFeed::SetMousePosition(300, 300);
  h.Step(2);
  EXPECT_TRUE(EasyUiSelect::detectedMouseInput());
  EXPECT_EQ(Highlight("Canvas/Second"), engine::Color::green);
  // Loading again builds new buttons, so green here cannot be a colour left on the old ones.
  Load({{"conditionalHighlight", true}});
  EXPECT_EQ(Highlight("Canvas/First"), engine::Color::green) << "a later screen still sees it";
}

TEST_F(EasyUiSelectTest, OnATelevisionWaitingModesSelectAtOnceAndTheControllerIsAssumed) {
  // Assigned before LaunchInput so that the launch runs with this model. On other devices the same
  // mode waits for an axis, as the waiting test shows.
  configure = [] { services::LocalDevice::Current().SetModel("AmazonAFTKA"); };
  LaunchInput();
  Load({{"mode", "WairForControllerInput"}, {"forceImmediateOnTV", true}, {"conditionalHighlight", true}});
  EXPECT_FALSE(Select()->waitingForInput());
  EXPECT_EQ(Selected(), h.Find("Canvas/First"));
  EXPECT_EQ(Highlight("Canvas/First"), engine::Color::green);
}

TEST_F(EasyUiSelectTest, InStereoNothingIsSelectedOrRecoveredAndGazeHasItsColour) {
  LaunchInput();
  Zentor::ZtApi::VR()->UseRuntime(std::make_unique<Zentor::VRSystemEmulator>());
  // Stereo is on before Load, so the component starts in it. Five frames then give recovery ample
  // time to act, and the highlight is the opaque blue given as vrGazing instead of white or green.
  Zentor::ZtApi::VR()->EnableVR(true);
  Load({{"conditionalHighlight", true}, {"vrGazing", {0, 0, 1, 1}}});
  h.Step(5);
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_EQ(Highlight("Canvas/First"), engine::Color(0, 0, 1, 1));
}

TEST_F(EasyUiSelectTest, DisablingAndEnablingRunsInitAgain) {
  LaunchInput();
  Load({});
  Select()->SetEnabled(false);
  EXPECT_FALSE(Select()->readyForUse());
  // Selecting Second while the component is off makes the last check telling: First is then a new
  // selection, not one left over from Load.
  engine::EventSystem::current()->SetSelectedGameObject(h.Find("Canvas/Second"));
  Select()->SetEnabled(true);
  h.Step(2);
  EXPECT_TRUE(Select()->readyForUse());
  EXPECT_EQ(Selected(), h.Find("Canvas/First"));
}

TEST_F(InputTest, ControllerLookTiltsUpOnAPositiveVertical) {
  LaunchInput();
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Cam", "components": [{"type": "ViewControllerInput"}]}]})"));
  engine::InputFeed::KeyDown("up");
  h.Step(10);
  const engine::Vector3 e = h.Find("Cam")->transform()->localEulerAngles();
  // Angles read from 0 to 360, so a tilt of -20 degrees appears as 340. The bound accepts upward
  // tilts of less than 60 degrees and rejects both no turn and a small downward one.
  EXPECT_GT(e.x, 300.0f) << "a negative turn about x";
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace kivra::test
