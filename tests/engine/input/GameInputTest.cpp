// The game-input package: actions read by name from a player's controllers (held, down and up
// for one update), custom controllers fed in the input-source update, the last active
// controller, and one manager at a time.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/gameinput/GameInput.h"
#include "engine/input/gameinput/InputManager.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::gameinput::GameInput;

// A button's id is its place in the list, from 0. Commas let one button feed several actions, and
// a leading sign gives its direction on an axis: button 0 pushes "Vertical" to -1 and holds "Down"
// as well.
constexpr const char* kScene = R"({"objects": [
  {"name": "Input", "components": [{"type": "InputManager", "playerCount": 2, "customControllers": [
    {"tag": "Pad", "player": 0, "buttons": ["-Vertical,Down", "+Vertical", "Submit"]}]}]}
]})";

class GameInputTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.LoadSceneJson(kScene)); }
  EngineHarness h;
};

TEST_F(GameInputTest, CustomControllerValuesSetInTheSourceUpdateBecomeActions) {
  ASSERT_TRUE(GameInput::isReady());
  ASSERT_EQ(GameInput::playerCount(), 2);
  auto* p = GameInput::GetPlayer(0);
  auto* pad = p->GetCustomControllerWithTag("Pad");
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(p->GetCustomControllerWithTag("Other"), nullptr);
  // The scene gives the pad to player 0, so another player's lookup by the same tag finds nothing.
  EXPECT_EQ(GameInput::GetPlayer(1)->GetCustomControllerWithTag("Pad"), nullptr);

  bool down = true;
  // The handler runs in every source update and captures `down` by reference, so changing the
  // variable later changes what the next update feeds.
  GameInput::InputSourceUpdateEvent().Subscribe([&] { pad->SetButtonValueById(0, down); });
  // Subscribing does not run the handler; no controller counts as active until an update has seen
  // input.
  EXPECT_EQ(p->GetLastActiveController(), nullptr);
  h.Step(1);
  EXPECT_FLOAT_EQ(p->GetAxis("Vertical"), -1.0f);
  EXPECT_TRUE(p->GetButton("Down"));
  EXPECT_TRUE(p->GetButtonDown("Down"));
  // An axis pushed to its negative end still reads as a held button.
  EXPECT_TRUE(p->GetButton("Vertical"));
  EXPECT_EQ(p->GetLastActiveController(), pad);
  h.Step(1);
  EXPECT_TRUE(p->GetButton("Down"));
  EXPECT_FALSE(p->GetButtonDown("Down")) << "down lasts one update";
  down = false;
  h.Step(1);
  // The release shows in the first update that is fed false.
  EXPECT_TRUE(p->GetButtonUp("Down"));
  EXPECT_FLOAT_EQ(p->GetAxis("Vertical"), 0.0f);
  EXPECT_EQ(p->GetLastActiveController(), pad) << "stays the last one used";
  EXPECT_FALSE(p->GetButton("Nothing bound"));
  pad->SetButtonValueById(99, true);  // out of range: ignored
}

TEST_F(GameInputTest, AJoystickDrivesTheNavigationActionsAndSumsClampToOne) {
  auto* p = GameInput::GetPlayer(0);
  // Player 0 reads this joystick without any explicit assignment.
  auto* pad = GameInput::AddJoystick("Gamepad");
  pad->SetAxis(0, 0.75f);
  pad->SetButton(8, true);  // d-pad right
  pad->SetButton(0, true);  // A
  h.Step(1);
  // Stick and d-pad both feed this action: 0.75 + 1 = 1.75, clamped to 1. The stick's own action
  // below keeps its 0.75.
  EXPECT_FLOAT_EQ(p->GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(p->GetAxis("Joystick.LeftStick.Horizontal"), 0.75f);
  EXPECT_TRUE(p->GetButtonDown("Submit"));
  EXPECT_TRUE(p->GetButton("Joystick.A"));
  EXPECT_EQ(p->GetLastActiveController(), pad);
  GameInput::RemoveJoystick(pad);
  h.Step(1);
  // An idle controller stays the last active one, but a removed one is forgotten.
  EXPECT_EQ(p->GetLastActiveController(), nullptr);
  EXPECT_FALSE(p->GetButton("Submit"));
}

TEST_F(GameInputTest, ASecondManagerRemovesItselfAndTheLastOneEndsThePackage) {
  auto* first = GameInput::inputManager();
  auto* extra = engine::GameObject::Create("Extra");
  extra->AddComponent<engine::gameinput::InputManager>();
  // The first manager keeps its place from the moment the second is added; the extra object itself
  // is gone only after the next step.
  EXPECT_EQ(GameInput::inputManager(), first);
  h.Step(1);
  EXPECT_EQ(h.Find("Extra"), nullptr);
  engine::Destroy(h.Find("Input"));
  h.Step(1);
  EXPECT_FALSE(GameInput::isReady());
  // With no manager left, the player lookup gives null, so callers that may outlive the manager
  // have to check for it.
  EXPECT_EQ(GameInput::GetPlayer(0), nullptr);
}

}  // namespace
}  // namespace kivra::test
