// Gaze widgets on the flat screen: GazeAutoSelect's named routine, its fill rate, the shared
// block and each component's 1.5 s deadline; TouchMouseAsGaze's select-only and hover modes.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/input/GazeAutoSelect.h"
#include "framework/input/IGvrGazeResponder.h"
#include "framework/input/TouchMouseAsGaze.h"
#include "support/EngineHarness.h"

namespace kivra::test {

// The calls join into one string, so a single comparison checks order and count; the space after
// each word belongs to the expected text.
class TouchGazeResponder : public engine::Behaviour, public Zentor::IGvrGazeResponder {
 public:
  void OnGazeEnter() override { calls += "enter "; }
  void OnGazeExit() override { calls += "exit "; }
  void OnGazeTrigger() override { calls += "trigger "; }
  std::string calls;
};
KIVRA_REGISTER_COMPONENT(TouchGazeResponder, engine::Behaviour) {}

namespace {

using Zentor::GazeAutoSelect;

// A and B differ in the letter their button writes to Status, which shows whose click went
// through; two are needed to test the shared block.
constexpr const char* kScene = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Status", "components": [{"type": "Text", "text": ""}]},
  {"name": "A", "components": [{"type": "Image"},
     {"type": "Button", "onClick": [{"target": "Status", "type": "Text", "method": "SetText", "arg": "A"}]},
     {"type": "GazeAutoSelect", "imgGazer": "A/Fill"}],
   "children": [{"name": "Fill", "components": [{"type": "Image", "fillAmount": 0}]}]},
  {"name": "B", "components": [{"type": "Image"},
     {"type": "Button", "onClick": [{"target": "Status", "type": "Text", "method": "SetText", "arg": "B"}]},
     {"type": "GazeAutoSelect", "imgGazer": "B/Fill"}],
   "children": [{"name": "Fill", "components": [{"type": "Image", "fillAmount": 0}]}]}
]})";

class GazeAutoSelectTest : public ::testing::Test {
 protected:
  GazeAutoSelectTest() : h(Options()) {}
  static EngineHarness::Options Options() {
    EngineHarness::Options o;
    // At this step a fill grows 0.05 * 0.6 = 0.03 a frame, so it is full after 34 growing frames,
    // about 1.75 seconds with the starting frame.
    o.frameDuration = 0.05;
    return o;
  }
  void SetUp() override {
    ASSERT_TRUE(h.LoadSceneJson(kScene));
    h.Step(1);
  }
  GazeAutoSelect* Select(const char* path) { return h.Find(path)->GetComponent<GazeAutoSelect>(); }
  float Fill(const char* path) { return h.Find(path)->GetComponent<engine::Image>()->fillAmount(); }
  std::string Status() { return h.Find("Status")->GetComponent<engine::Text>()->text; }
  EngineHarness h;
};

TEST_F(GazeAutoSelectTest, TheFillRisesAtItsRateAndThenSubmitsTheButton) {
  Select("A")->onGazeEnter();
  h.Step(11);  // the first end of frame only starts the routine
  EXPECT_NEAR(Fill("A/Fill"), 10 * 0.05f * 0.6f, 1e-4f);
  EXPECT_EQ(Status(), "");
  // Thirty more frames would bring the sum to 40 * 0.03 = 1.2, so a fill of 1 shows that it stops
  // when full.
  h.StepSeconds(1.5);
  EXPECT_FLOAT_EQ(Fill("A/Fill"), 1.0f);
  EXPECT_EQ(Status(), "A");
  EXPECT_TRUE(GazeAutoSelect::blockGaze());
}

TEST_F(GazeAutoSelectTest, LookingAwayStopsTheRoutineByName) {
  Select("A")->onGazeEnter();
  h.Step(5);
  // Four growing frames have put the fill at 0.12; the exit empties it at once, with no frame
  // needed. The three seconds that follow would be enough for a whole fill if the routine were
  // still running.
  Select("A")->onGazeExit();
  EXPECT_FLOAT_EQ(Fill("A/Fill"), 0.0f);
  h.StepSeconds(3);
  EXPECT_FLOAT_EQ(Fill("A/Fill"), 0.0f);
  EXPECT_EQ(Status(), "");
}

TEST_F(GazeAutoSelectTest, AClickBlocksEveryGazeForOnePointFiveSeconds) {
  Select("A")->onGazeEnter();
  h.StepSeconds(1.8);
  ASSERT_EQ(Status(), "A");
  // A clicks near 1.75 s, so the block ends near 3.25 s. B is entered at 1.8 s, is still empty at
  // 2.8 s, and needs about 1.75 s once freed, so it clicks before the last check at 5.2 s. It is
  // entered just once: its routine waits out the block and does not give up.
  Select("B")->onGazeEnter();
  h.StepSeconds(1.0);
  EXPECT_FLOAT_EQ(Fill("B/Fill"), 0.0f) << "waits while blocked";
  h.StepSeconds(0.6);
  EXPECT_FALSE(GazeAutoSelect::blockGaze());
  h.StepSeconds(1.8);
  EXPECT_EQ(Status(), "B");
}

TEST_F(GazeAutoSelectTest, ANonInteractableButtonNeverFills) {
  h.Find("A")->GetComponent<engine::Button>()->SetInteractable(false);
  Select("A")->onGazeEnter();
  h.StepSeconds(3);
  EXPECT_FLOAT_EQ(Fill("A/Fill"), 0.0f);
  EXPECT_EQ(Status(), "");
}

constexpr const char* kTouchScene = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "TouchMouseAsGaze"}]},
  {"name": "Cube", "transform": {"position": [0, 0, 5]},
   "components": [{"type": "BoxCollider"}, {"type": "TouchGazeResponder"}]}
]})";

TEST(TouchMouseAsGazeTest, SelectOnlyTriggersOnPressAndHoverEntersAndExits) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(kTouchScene));
  auto* responder = h.Find("Cube")->GetComponent<TouchGazeResponder>();
  // This point lands on the cube straight ahead of the camera, and (10, 10) misses it. Resting
  // here gives no enter because gazeSelectOnly is on by default; the scene does not set it.
  engine::InputFeed::SetMousePosition(960, 540);
  h.Step(2);
  engine::InputFeed::Tap(960, 540);
  h.Step(3);
  engine::InputFeed::Tap(10, 10);
  h.Step(3);
  EXPECT_EQ(responder->calls, "trigger ");

  h.Find("Cam")->GetComponent<Zentor::TouchMouseAsGaze>()->gazeSelectOnly = false;
  responder->calls.clear();
  engine::InputFeed::SetMousePosition(960, 540);
  h.Step(2);
  engine::InputFeed::Tap(960, 540);
  h.Step(2);
  engine::InputFeed::SetMousePosition(10, 10);
  h.Step(2);
  // Enter appears once although the pointer rests and taps on the cube, and exit comes from moving
  // off it.
  EXPECT_EQ(responder->calls, "enter trigger exit ");
}

}  // namespace
}  // namespace kivra::test
