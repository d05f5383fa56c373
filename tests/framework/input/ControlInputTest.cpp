// The framework's input service: the merged read order with override suppliers, Escape for
// "Back" and "Cancel", the VR exit state over frames, the keyboard fallback controller and its
// block, labels, and the patching of event systems.

#include <gtest/gtest.h>

#include <memory>

#include "InputTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/eventsystems/StandaloneInputModule.h"
#include "engine/input/InputFeed.h"
#include "engine/input/gameinput/GameInput.h"
#include "engine/input/gameinput/GameInputStandaloneModule.h"
#include "framework/core/ZtApi.h"
#include "framework/input/ControlInput.h"
#include "framework/input/UniversalStandaloneInputModule.h"
#include "framework/vr/VRSystem.h"
#include "framework/vr/VRSystemRuntimeBase.h"

namespace kivra::test {
namespace {

using Zentor::ControlInput;
using Zentor::GazeMode;
using Zentor::UniversalStandaloneInputModule;

// Feeds keys, override suppliers and a VR exit request into a launched framework and checks what
// ControlInput answers for them. A read goes to the override supplier first, and unless that one
// is exclusive it continues to Escape, the VR exit request and the game-input package, or the
// engine's own input when the package is not in use. Key changes are followed by at least one
// frame step before they are read, while suppliers and the exit request take effect on the next
// read. The later tests load scenes with event systems and check which input module each ends up
// with.
class Supplier : public Zentor::InputSupplier {
 public:
  Supplier(bool exclusive, bool answer, float axis) : exclusive_(exclusive), answer_(answer), axis_(axis) {}
  // The name is ignored: every axis gives the same value and every button the same answer, so one
  // supplier covers all the reads of a case.
  float GetAxis(const std::string&) override { return axis_; }
  bool GetButton(const std::string&) override { return answer_; }
  bool GetButtonDown(const std::string&) override { return answer_; }
  bool GetButtonUp(const std::string&) override { return answer_; }
  bool IsExclusive() override { return exclusive_; }

 private:
  bool exclusive_, answer_;
  float axis_;
};

// A runtime whose exit request the test sets.
class ExitingRuntime : public Zentor::VRSystemRuntimeBase {
 public:
  // The flag is shared through the pointer, so a test that keeps a copy can still change it after
  // the runtime has been handed over.
  bool IsRequestingExit() const override { return *requesting; }
  std::shared_ptr<bool> requesting = std::make_shared<bool>(false);
};

TEST_F(InputTest, TheShippedStartUpUsesTheGameInputPackage) {
  LaunchInput();
  EXPECT_TRUE(input()->IsUsingGameInput());
  EXPECT_FALSE(input()->WasControllerUsed());
}

TEST_F(InputTest, EscapeAnswersBackAndCancelOverThePackage) {
  LaunchInput();
  engine::InputFeed::KeyDown("escape");
  // The fed key becomes visible to reads with the next frame.
  h.Step(1);
  for (const char* name : {"Back", "Cancel"}) {
    EXPECT_TRUE(input()->GetButton(name)) << name;
    EXPECT_TRUE(input()->GetButtonDown(name)) << name;
  }
  // Escape stands only for the two names above; "Submit" shows that it does not answer for just
  // any button.
  EXPECT_FALSE(input()->GetButton("Submit"));
  h.Step(1);
  EXPECT_TRUE(input()->GetButton("Back"));
  // The press edge lasts a single frame, while the button itself stays held until the key goes up.
  EXPECT_FALSE(input()->GetButtonDown("Back"));
  engine::InputFeed::KeyUp("escape");
  h.Step(1);
  EXPECT_TRUE(input()->GetButtonUp("Cancel"));
  EXPECT_FALSE(input()->GetButton("Cancel"));
}

TEST_F(InputTest, OverrideSuppliersComeFirstAndAnExclusiveOneHidesEverySource) {
  LaunchInput();
  engine::InputFeed::KeyDown("escape");
  engine::InputFeed::KeyDown("up");
  h.Step(2);
  // Both sources are live before a supplier is set. Without these two checks, a hidden source
  // could not be told from one that never answered.
  ASSERT_TRUE(input()->GetButton("Back"));
  ASSERT_FLOAT_EQ(input()->GetAxis("Vertical"), 1.0f) << "the fallback controller's up arrow";

  struct Case {
    bool exclusive, answer;
    float axis;
    bool back;
    float vertical;
  };
  // The arrow gives 1.0 throughout, so the third row's 0.5 shows that the supplier's value
  // replaces it and is not added to it, which would give 1.5. In the second row the supplier
  // answers false and 0, and being exclusive it makes that the final result although both keys are
  // held.
  const Case cases[] = {
      {false, false, 0.0f, true, 1.0f},    // a non-exclusive supplier answering nothing lets the rest decide
      {true, false, 0.0f, false, 0.0f},    // an exclusive one hides Escape and the package
      {false, true, 0.5f, true, 0.5f},     // a supplier's answer wins
      {true, true, -0.25f, true, -0.25f},  // also when exclusive
  };
  for (const Case& c : cases) {
    input()->SetOverrideInput(std::make_unique<Supplier>(c.exclusive, c.answer, c.axis));
    EXPECT_EQ(input()->GetButton("Back"), c.back) << c.exclusive << c.answer;
    EXPECT_EQ(input()->GetButton("Cancel"), c.back) << c.exclusive << c.answer;
    EXPECT_FLOAT_EQ(input()->GetAxis("Vertical"), c.vertical) << c.exclusive << c.answer;
  }
  // Both keys are still down, so "Back" comes from Escape again as soon as the supplier is gone.
  input()->SetOverrideInput(nullptr);
  EXPECT_TRUE(input()->GetButton("Back"));
}

TEST_F(InputTest, TheVRExitRequestIsBackAndItsStateRunsOneMinusOneZeroOverFrames) {
  LaunchInput();
  auto runtime = std::make_unique<ExitingRuntime>();
  // Taken before the move below, after which the test no longer owns the runtime.
  auto requesting = runtime->requesting;
  Zentor::ZtApi::VR()->UseRuntime(std::move(runtime));
  // The scene needs a viewer for the exit state to move at all, as the end of this test shows.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Cam", "tag": "MainCamera",
    "components": [{"type": "Camera"}, {"type": "UniversalVRViewer", "defaultReticle": null}]}]})"));
  h.Step(1);
  EXPECT_EQ(input()->backVRstate(), 0);
  *requesting = true;
  // GetButton looks at the request itself and answers before any frame is stepped; the down and up
  // reads depend on the per-frame state.
  EXPECT_TRUE(input()->GetButton("Back"));
  EXPECT_FALSE(input()->GetButton("Cancel"));
  EXPECT_FALSE(input()->GetButtonDown("Back")) << "the state moves after the updates";
  h.Step(1);
  EXPECT_EQ(input()->backVRstate(), 1);
  EXPECT_TRUE(input()->GetButtonDown("Back"));
  h.Step(1);
  EXPECT_EQ(input()->backVRstate(), 1) << "while the request lasts";
  *requesting = false;
  h.Step(1);
  // -1 marks the release for one frame only; the next step brings the state back to 0.
  EXPECT_EQ(input()->backVRstate(), -1);
  EXPECT_TRUE(input()->GetButtonUp("Back"));
  EXPECT_FALSE(input()->GetButton("Back"));
  h.Step(1);
  EXPECT_EQ(input()->backVRstate(), 0);

  *requesting = true;
  // The request is still set when the viewer goes away, so the 0 below comes from the missing
  // viewer and not from a withdrawn request.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})", "no-viewer"));
  h.Step(2);
  EXPECT_EQ(input()->backVRstate(), 0) << "without a viewer";
}

TEST_F(InputTest, TheFallbackControllerTakesTheKeyboardUntilBlocked) {
  LaunchInput();
  auto* player = engine::gameinput::GameInput::GetPlayer(0);
  ASSERT_NE(player, nullptr);
  struct Key {
    const char* key;
    const char* action;
  };
  // Several keys share "Submit", so each one is tried alone, from press to release.
  for (Key k : {Key{"down", "Controller.DPad.Down"}, Key{"up", "Controller.DPad.Up"},
                Key{"left", "Controller.DPad.Left"}, Key{"right", "Controller.DPad.Right"}, Key{"space", "Submit"},
                Key{"return", "Submit"}, Key{"joystick button 0", "Submit"}, Key{"f2", "Remote.AltButton"}}) {
    engine::InputFeed::KeyDown(k.key);
    h.Step(2);
    // Asked of the package's player as well as the service, which shows that the key arrived as an
    // action of the package.
    EXPECT_TRUE(player->GetButton(k.action)) << k.key;
    EXPECT_TRUE(input()->GetButton(k.action)) << k.key;
    // Released before the next round; a "Submit" still held from space would hide a return key
    // that does nothing.
    engine::InputFeed::KeyUp(k.key);
    h.Step(2);
    EXPECT_FALSE(input()->GetButton(k.action)) << k.key;
  }
  EXPECT_TRUE(input()->WasControllerUsed());

  input()->BlockFallbackController(true);
  engine::InputFeed::KeyDown("left");
  h.Step(2);
  EXPECT_FLOAT_EQ(input()->GetAxis("Horizontal"), 0.0f);
  // "left" was pressed during the block and is still held, so lifting the block is enough for the
  // axis to move to -1 without a new press.
  input()->BlockFallbackController(false);
  h.Step(2);
  EXPECT_FLOAT_EQ(input()->GetAxis("Horizontal"), -1.0f);
}

TEST_F(InputTest, LabelsAreKeptByTag) {
  LaunchInput();
  EXPECT_EQ(input()->GetLabel("ok"), "");
  input()->SetLabel("ok", "Press A");
  // Setting a tag again replaces its text.
  input()->SetLabel("ok", "Press B");
  input()->SetLabel("back", "Back");
  EXPECT_EQ(input()->GetLabel("ok"), "Press B");
  input()->ClearLabel("ok");
  // Clearing a tag that was never set is allowed and leaves the other labels alone.
  input()->ClearLabel("missing");
  EXPECT_EQ(input()->GetLabel("ok"), "");
  input()->ClearAllLabels();
  EXPECT_EQ(input()->GetLabel("back"), "");
}

// ---- Patching event systems ----

constexpr const char* kEventSystemScene = R"({"objects": [
  {"name": "Plain", "components": [{"type": "EventSystem"}, {"type": "StandaloneInputModule"}]},
  {"name": "Package", "components": [{"type": "EventSystem"}, {"type": "GameInputStandaloneModule", "enabled": false}]},
  {"name": "Own", "components": [{"type": "EventSystem"}, {"type": "UniversalStandaloneInputModule", "enabled": false}]}
]})";

TEST_F(InputTest, EventSystemsOfALoadedSceneArePatchedAtOnceByTheirModuleCase) {
  // The gaze time comes from the profile and must reach the added module as its GazeTimeInSeconds.
  LaunchInput({{"gazeTime", 1.5}});
  ASSERT_TRUE(h.LoadSceneJson(kEventSystemScene, "patched"));
  // No frame is stepped after the load, so the patching has to be complete by the time the load
  // returns.
  engine::GameObject* plain = h.Find("Plain");
  auto* added = plain->GetComponent<UniversalStandaloneInputModule>();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->mode, GazeMode::GazeIfNoController);
  EXPECT_FLOAT_EQ(added->GazeTimeInSeconds, 1.5f);
  EXPECT_TRUE(added->forceModuleActive);
  EXPECT_TRUE(added->moveOneElementPerAxisPress);
  EXPECT_TRUE(added->useAllGameInputPlayers);
  EXPECT_EQ(added->submitButton, "Submit");
  EXPECT_EQ(added->cancelButton, "Cancel");
  bool engineModuleOn = false;
  // The added module is left out by pointer, so only another module that is still enabled sets the
  // flag.
  for (auto* m : plain->GetComponents<engine::StandaloneInputModule>())
    if (m != added && m->enabled()) engineModuleOn = true;
  EXPECT_FALSE(engineModuleOn) << "the engine's own module is switched off";
  EXPECT_EQ(plain->GetComponent<engine::EventSystem>()->modules().size(), 1u);

  engine::GameObject* package = h.Find("Package");
  // The scene stores this module disabled; patching switches it on and adds nothing beside it.
  EXPECT_TRUE(package->GetComponent<engine::gameinput::GameInputStandaloneModule>()->enabled());
  EXPECT_EQ(package->GetComponent<UniversalStandaloneInputModule>(), nullptr) << "no framework module is added";
  EXPECT_EQ(package->GetComponent<engine::EventSystem>()->modules().size(), 1u) << "the list was refreshed";

  EXPECT_TRUE(h.Find("Own")->GetComponent<UniversalStandaloneInputModule>()->enabled());
}

TEST_F(InputTest, TheProfileChoosesTheGazeMode) {
  struct Case {
    bool timed, disabledOnController;
    GazeMode mode;
  };
  // With timed select off the mode is Click, even though the controller option is set. With it on,
  // that option decides between gazing always and gazing only while no controller is in use.
  for (Case c : {Case{true, true, GazeMode::GazeIfNoController}, Case{true, false, GazeMode::Gaze},
                 Case{false, true, GazeMode::Click}}) {
    // Each case needs its own launch, because the profile values are passed in when the framework
    // starts.
    h.Relaunch();
    LaunchInput({{"gazeTimedSelect", c.timed}, {"gazeSelectDisabledOnController", c.disabledOnController}});
    // An event system without any module is given the framework's one too.
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "ES", "components": [{"type": "EventSystem"}]}]})"));
    auto* m = h.Find("ES")->GetComponent<UniversalStandaloneInputModule>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->mode, c.mode) << c.timed << c.disabledOnController;
  }
}

TEST_F(InputTest, TheFirstScenesEventSystemIsPatchedOneFrameAfterTheServiceStarts) {
  overlay.WriteProfile("Kivra_GooglePlay", engine::Json::object());
  LaunchWith({{"actionReady", "Nothing"}}, {{{"name", "ES"}, {"components", {{{"type", "EventSystem"}}}}}});
  ASSERT_TRUE(h.StepUntil([this] { return Child("[input]") != nullptr; }));
  // The loop above stops in the very frame [input] appears, when the event system of the first
  // scene is still untouched.
  EXPECT_EQ(h.Find("ES")->GetComponent<UniversalStandaloneInputModule>(), nullptr);
  h.Step(2);
  EXPECT_NE(h.Find("ES")->GetComponent<UniversalStandaloneInputModule>(), nullptr);
}

TEST_F(InputTest, WithThePackageSwitchedOffNothingIsPatchedAndNoControllerCounts) {
  LaunchInput({{"disableGameInput", true}});
  EXPECT_FALSE(input()->IsUsingGameInput());
  // The same scene as in the patching test, so the different outcome comes from the switched-off
  // package alone.
  ASSERT_TRUE(h.LoadSceneJson(kEventSystemScene, "not-patched"));
  EXPECT_EQ(h.Find("Plain")->GetComponent<UniversalStandaloneInputModule>(), nullptr);
  // Still disabled, just as the scene stored it.
  EXPECT_FALSE(h.Find("Package")->GetComponent<engine::gameinput::GameInputStandaloneModule>()->enabled());
  engine::InputFeed::KeyDown("up");
  h.Step(2);
  EXPECT_FALSE(input()->WasControllerUsed());
  // Only the sign counts: a partly risen axis of 0.2, say, is turned into 1.0 and passes.
  EXPECT_FLOAT_EQ(input()->GetAxis("Vertical") > 0.0f ? 1.0f : 0.0f, 1.0f) << "the engine's own axis";
  EXPECT_FALSE(input()->GetButton("Controller.DPad.Up")) << "a name the engine does not define";
}

TEST_F(InputTest, WithoutAnInputManagerTheEnginesInputAnswers) {
  overlay.WriteProfile("Kivra_GooglePlay", engine::Json::object());
  // The scene is built by hand with nothing but the framework object, so that no input manager of
  // the package is in it.
  engine::Json scene = {
      {"objects", engine::Json::array({{{"name", "[zentor]"}, {"components", {FrameworkComponent()}}}})}};
  scene["objects"][0]["components"][0]["actionReady"] = "Nothing";
  LaunchScene(scene);
  ASSERT_TRUE(StepUntilInitDone());
  // Here the package is not switched off in the profile; the missing manager alone makes the
  // service fall back to the engine's input.
  EXPECT_FALSE(input()->IsUsingGameInput());
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "no input manager of the game-input package"));
}

}  // namespace
}  // namespace kivra::test
