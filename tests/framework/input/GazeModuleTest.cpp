// Gaze in stereo: the gaze module with the reticle as pointer clicks a button looked at for the
// gaze time once, by a tap or Submit in Click mode, switches from GazeIfNoController to Click
// when a controller is used, and never fills or clicks over a background; the reticle's depth
// and its 3D responders.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/ZtApi.h"
#include "framework/input/GazeCrosshair.h"
#include "framework/input/GazeInteraction.h"
#include "framework/input/IGvrGazeResponder.h"
#include "framework/input/UniversalStandaloneInputModule.h"
#include "framework/vr/VRSystem.h"
#include "framework/vr/VRSystemEmulator.h"

namespace kivra::test {

class GazeTestResponder : public engine::Behaviour, public Zentor::IGvrGazeResponder {
 public:
  void OnGazeEnter() override { calls.push_back("enter"); }
  void OnGazeExit() override { calls.push_back("exit"); }
  void OnGazeTrigger() override { calls.push_back("trigger"); }
  std::vector<std::string> calls;
};
KIVRA_REGISTER_COMPONENT(GazeTestResponder, engine::Behaviour) {}

namespace {

using Zentor::GazeMode;
using Zentor::UniversalStandaloneInputModule;

// The camera at the origin looks along +z at a world canvas 2.8 units away (2.5 from the near
// plane): a background panel with the button "Go" one unit to the right (18.4 degrees).
constexpr const char* kScene = R"({"objects": [
  {"name": "Cam", "tag": "MainCamera",
   "components": [{"type": "Camera"}, {"type": "UniversalVRViewer", "defaultReticle": "Cam/Reticle"}],
   "children": [{"name": "Reticle", "components": [{"type": "GazeCrosshair", "crosshair": "Cam/Reticle/Dot"}],
                 "children": [{"name": "Dot"}]}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
  {"name": "Cube", "transform": {"position": [0, 0, 2]},
   "components": [{"type": "BoxCollider", "size": [0.2, 0.2, 0.2]}, {"type": "GazeTestResponder"}]},
  {"name": "Canvas", "transform": {"position": [0, 0, 2.8], "scale": [0.01, 0.01, 0.01]},
   "components": [{"type": "RectTransform", "sizeDelta": [400, 300]}, {"type": "Canvas", "renderMode": "WorldSpace"},
                  {"type": "GraphicRaycaster"}],
   "children": [
     {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [400, 300]}, {"type": "Image"}],
      "children": [
        {"name": "Status", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "-", "raycastTarget": false}]},
        {"name": "Go", "transform": {"position": [100, 0, 0]},
         "components": [{"type": "RectTransform", "sizeDelta": [160, 60]}, {"type": "Image"},
           {"type": "Button", "onClick": [{"target": "Canvas/Panel/Status", "type": "Text", "method": "SetText", "arg": "Clicked!"}]},
           {"type": "GazeInteraction", "imgGazeFill": "Canvas/Panel/Go/Fill", "activeOnGaze": "Canvas/Panel/Go/Glow"}],
         "children": [
           {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": false, "fillAmount": 0}]},
           {"name": "Glow", "components": [{"type": "RectTransform"}]}]}]}]}
]})";

// Go is 1.6 units wide and centred at x = 1, so it spans 0.2 to 1.8, or yaws of about 4 to 33
// degrees; this one points at its middle.
constexpr float kGoYaw = 19.65f;  // atan(1 / 2.8)
// Meets the canvas at x = -2.8 * tan(10 degrees), about -0.49: on the panel, which runs from -2 to
// 2, but left of Go and clear of the cube.
constexpr float kPanelYaw = -10.0f;
// Meets the canvas plane near x = -4.85, well past the panel's edge at -2.
constexpr float kNothingYaw = -60.0f;

class GazeModuleTest : public InputTest {
 protected:
  // Sets up in order: launch, VR runtime, scene, then stereo. `module` is fetched after three
  // frames because the scene JSON lists no such component on EventSystem; it is added at run time.
  // Until then the pointer is null.
  void Start(const engine::Json& profile = engine::Json::object()) {
    LaunchInput(profile);
    Zentor::ZtApi::VR()->UseRuntime(std::make_unique<Zentor::VRSystemEmulator>());
    ASSERT_TRUE(h.LoadSceneJson(kScene, "gaze"));
    Zentor::ZtApi::VR()->EnableVR(true);
    // Looking away before the first stereo frames keeps gaze time from building up before the test
    // begins.
    Look(kNothingYaw);
    h.Step(3);
    module = h.Find("EventSystem")->GetComponent<UniversalStandaloneInputModule>();
    ASSERT_NE(module, nullptr);
    ASSERT_TRUE(Zentor::ZtApi::VR()->IsVREnabled());
  }
  void Look(float yaw) { h.Find("Cam")->transform()->SetEulerAngles(engine::Vector3(0, yaw, 0)); }
  std::string Status() { return h.Find("Canvas/Panel/Status")->GetComponent<engine::Text>()->text; }
  float Fill() { return h.Find("Canvas/Panel/Go/Fill")->GetComponent<engine::Image>()->fillAmount(); }
  Zentor::GazeInteraction* Companion() { return h.Find("Canvas/Panel/Go")->GetComponent<Zentor::GazeInteraction>(); }
  engine::GameObject* Handler() { return module->currentLookAtHandler.get(); }

  UniversalStandaloneInputModule* module = nullptr;
};

TEST_F(GazeModuleTest, LookingAtAButtonForTheGazeTimeClicksItOnce) {
  Start();
  ASSERT_EQ(module->mode, GazeMode::GazeIfNoController);
  std::vector<std::string> order;
  module->OnGazeEnter.Subscribe([&](engine::GameObject* go) { order.push_back("module enter " + go->name()); });
  Companion()->OnGazeEnterEvent = [&](engine::GameObject* go) { order.push_back("companion enter " + go->name()); };
  int selects = 0;
  Companion()->OnGazeSelectEvent = [&](engine::GameObject*) { ++selects; };

  Look(kGoYaw);
  h.Step(1);
  EXPECT_EQ(Handler(), h.Find("Canvas/Panel/Go"));
  EXPECT_EQ(order, (std::vector<std::string>{"module enter Go", "companion enter Go"}));
  EXPECT_TRUE(h.Find("Canvas/Panel/Go/Glow")->activeSelf());
  h.StepSeconds(1.0);
  // The gaze time here is about 2 seconds, so one second fills half; the tolerance covers a frame
  // or so either way.
  EXPECT_NEAR(module->gazePercentage, 0.5f, 0.02f);
  EXPECT_NEAR(Fill(), module->gazePercentage, 1e-6f);
  EXPECT_EQ(Status(), "-");
  h.StepSeconds(1.0);
  h.Step(1);
  EXPECT_EQ(Status(), "Clicked!");
  EXPECT_EQ(h.log().Count("CLICK"), 1);
  EXPECT_EQ(selects, 1);
  // The module's percentage stays at 1 after the click while the companion's image is already
  // emptied, so from here the two values differ.
  EXPECT_FLOAT_EQ(module->gazePercentage, 1.0f);
  EXPECT_FLOAT_EQ(Fill(), 0.0f) << "the select empties the fill";
  EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), h.Find("Canvas/Panel/Go"));
  h.StepSeconds(3.0);
  EXPECT_EQ(h.log().Count("CLICK"), 1) << "no second timed click while the gaze stays";

  // Looking away and back starts again; the second click logs what was selected.
  Look(kNothingYaw);
  h.Step(1);
  EXPECT_EQ(Handler(), nullptr);
  EXPECT_FLOAT_EQ(module->gazePercentage, 0.0f);
  Look(kGoYaw);
  h.StepSeconds(2.1);
  EXPECT_EQ(h.log().Count("CLICK"), 2);
  EXPECT_TRUE(h.log().Contains("oldGo"));
}

TEST_F(GazeModuleTest, OverABackgroundNothingFillsSelectsOrClicks) {
  Start({{"gazeSelectDisabledOnController", false}});
  ASSERT_EQ(module->mode, GazeMode::Gaze);
  int selects = 0, updates = 0;
  Companion()->OnGazeSelectEvent = [&](engine::GameObject*) { ++selects; };
  Companion()->OnGazeUpdateEvent = [&](engine::GameObject*, float) { ++updates; };
  Look(kGoYaw);
  h.StepSeconds(1.0);
  // The fill must be well under way, about 0.5 after one second of two, or its drop to 0 over the
  // panel would prove nothing.
  ASSERT_GT(Fill(), 0.4f);
  Look(kPanelYaw);
  h.Step(1);
  EXPECT_EQ(Handler(), nullptr);
  EXPECT_EQ(module->gazeInteraction(), nullptr) << "the companion goes with the handler";
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  // Updates counted while Go was looked at are dropped, so the count covers the background alone.
  // `selects` needs no reset, as one second is too short for a timed click.
  updates = 0;
  h.StepSeconds(3.0);
  engine::InputFeed::Tap(10, 10);
  h.Step(3);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(selects, 0);
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  EXPECT_FALSE(h.log().Contains("CLICK"));
}

TEST_F(GazeModuleTest, InClickModeATapWithinTheDragMarginOrSubmitClicks) {
  Start({{"gazeTimedSelect", false}});
  ASSERT_EQ(module->mode, GazeMode::Click);
  Look(kGoYaw);
  h.StepSeconds(3.0);
  EXPECT_FALSE(h.log().Contains("CLICK")) << "no timed click in Click mode";
  struct Drag {
    float dx;
    int clicks;
  };
  int expected = 0;
  // Five pixels still count as a tap and six do not. The last case, with no movement, shows that a
  // refused drag does not block the next tap. The expected totals run 1, 1, 2, and Submit then
  // makes 3.
  for (Drag d : {Drag{5, 1}, Drag{6, 0}, Drag{0, 1}}) {
    // Press, move and release get a frame each so that the module sees them separately. The gaze
    // picks Go as the target, not the finger's screen position.
    const int finger = engine::InputFeed::TouchDown(100, 100);
    h.Step(1);
    engine::InputFeed::TouchMove(finger, 100 + d.dx, 100);
    h.Step(1);
    engine::InputFeed::TouchUp(finger);
    h.Step(2);
    expected += d.clicks;
    EXPECT_EQ(h.log().Count("CLICK"), expected) << "moved " << d.dx;
  }
  engine::InputFeed::KeyPress("space");  // Submit through the fallback controller
  h.Step(3);
  EXPECT_EQ(h.log().Count("CLICK"), expected + 1);
}

TEST_F(GazeModuleTest, AControllerTurnsGazeIfNoControllerIntoClickForGood) {
  Start();
  Look(kGoYaw);
  h.Step(2);
  engine::InputFeed::KeyPress("f2");  // the remote's button, through the fallback controller
  h.Step(3);
  EXPECT_EQ(module->mode, GazeMode::Click);
  // Longer than the gaze time with no more controller input, so the absence of a click shows that
  // timed selection stays off after one press.
  h.StepSeconds(3.0);
  EXPECT_FALSE(h.log().Contains("CLICK"));
  engine::InputFeed::Tap(50, 50);
  h.Step(3);
  EXPECT_EQ(h.log().Count("CLICK"), 1);
}

TEST_F(GazeModuleTest, TheReticleMovesToTheDepthOfWhatItPointsAt) {
  Start();
  auto* reticle = h.Find("Cam/Reticle")->GetComponent<Zentor::GazeCrosshair>();
  engine::Transform* dot = h.Find("Cam/Reticle/Dot")->transform();
  Look(kPanelYaw);
  h.Step(2);
  // The ray's length from the near plane, 0.3 units ahead of the camera: (2.8 - 0.3) / cos(10
  // degrees) is about 2.539.
  const float panelDistance = 2.5f / std::cos(kPanelYaw * 3.14159265f / 180.0f);
  EXPECT_NEAR(module->CurrentRaycast.distance, panelDistance, 0.02f);
  EXPECT_NEAR(dot->localScale().x, 0.01f * module->CurrentRaycast.distance, 1e-4f);
  Look(kNothingYaw);
  h.Step(2);
  EXPECT_FALSE(module->CurrentRaycast.isValid());
  // The dot's scale is 0.01 times its depth. With no hit the depth falls back to 4 units, hence
  // 0.04 here and a dot 4 units from the camera.
  EXPECT_NEAR(dot->localScale().x, 0.04f, 1e-5f);
  EXPECT_NEAR((dot->position() - h.Find("Cam")->transform()->position()).magnitude(), 4.0f, 1e-4f);
  reticle->onlyWhenOverUI = true;
  h.Step(1);
  EXPECT_FALSE(reticle->IsVisible());
  Look(kGoYaw);
  h.Step(1);
  EXPECT_TRUE(reticle->IsVisible());
  // The gaze is still on Go, so what hides the reticle in the next frame is this call and not a
  // lack of UI.
  reticle->EnableCrosshair(false);
  h.Step(1);
  EXPECT_FALSE(reticle->IsVisible()) << "stays hidden while disabled, even over UI";
}

TEST_F(GazeModuleTest, The3DRayEntersAndLeavesResponders) {
  Start();
  // The canvas lies behind the cube on the same line of sight; switching it off leaves the 3D hit
  // as the source of depth.
  h.Find("Canvas")->SetActive(false);
  auto* responder = h.Find("Cube")->GetComponent<GazeTestResponder>();
  Look(0);
  h.Step(2);
  auto* reticle = h.Find("Cam/Reticle")->GetComponent<Zentor::GazeCrosshair>();
  // The cube's front face is at 2 - 0.1 = 1.9, and the distance is taken from the near plane,
  // giving 1.6; the dot's scale is then 0.01 * 1.6 = 0.016.
  EXPECT_NEAR(reticle->_hitDistanceScenery, 1.9f - 0.3f, 0.01f);
  EXPECT_NEAR(h.Find("Cam/Reticle/Dot")->transform()->localScale().x, 0.016f, 1e-3f) << "depth from the 3D hit";
  Look(kNothingYaw);
  h.Step(2);
  // Two frames on the cube give one enter, so staying does not repeat it, and trigger is absent
  // because nothing was pressed.
  EXPECT_EQ(responder->calls, (std::vector<std::string>{"enter", "exit"}));
  EXPECT_FLOAT_EQ(reticle->_hitDistanceScenery, 0.0f);
}

TEST_F(GazeModuleTest, WithoutAReticleGazeModeReportsItEveryFrame) {
  Start();
  engine::Destroy(h.Find("Cam/Reticle"));
  h.Step(1);
  // The frame before lets the destruction take effect; clearing the log here makes the count cover
  // just the three frames that follow, one message per frame.
  h.log().Clear();
  h.Step(3);
  EXPECT_EQ(h.log().Count("Gaze input requires a Crosshair"), 3);
}

TEST_F(GazeModuleTest, WithoutAVRCameraTheLookIsSkipped) {
  Start();
  // Relies on Camera being the first Behaviour listed on Cam. Removing the tag as well rules out
  // finding it as the main camera by tag.
  h.Find("Cam")->GetComponent<engine::Behaviour>()->SetEnabled(false);  // the camera
  h.Find("Cam")->SetTag("Untagged");
  Look(kGoYaw);
  h.StepSeconds(3.0);
  EXPECT_FALSE(h.log().Contains("CLICK"));
  // A missing click could also come from frames that broke off early, so the log is checked for
  // exceptions too.
  EXPECT_FALSE(h.log().Contains(engine::LogLevel::Error, "Exception"));
}

}  // namespace
}  // namespace kivra::test
