// Buttons: scene-configured click lists, when a press counts, and the submit look.

#include <gtest/gtest.h>

#include <functional>

#include "UiTestReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::Button;
using engine::Toggle;

// Presses a button whose click list comes from scene data and reads the outcome from two places:
// the strings gathered by a UiTestReceiver and the state of a Toggle. The scene below lists three
// calls, one of which goes to the toggle and so leaves no string in the receiver. The tests cover
// the order of the calls, the states in which a press is ignored, pressing by name, and how long
// the pressed colour stays.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}],
   "children": [
     {"name": "Ok", "components": [
        {"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "onClick": [
           {"target": "Receiver", "type": "UiTestReceiver", "method": "Ping"},
           {"target": "Canvas/Sound", "type": "Toggle", "method": "Press"},
           {"target": "Receiver", "method": "TakeInt", "arg": 7}]}]},
     {"name": "Sound", "components": [{"type": "Toggle"}]}]},
  {"name": "Receiver", "components": [{"type": "UiTestReceiver"}]}
]})";

// Loads the scene anew for each test, so calls and toggle state start clean. The three pointers
// are borrowed from the scene that h holds. A failed ASSERT in SetUp keeps the test body from
// running on a null pointer.
class UiButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadSceneJson(kScene));
    button = h.Find("Canvas/Ok")->GetComponent<Button>();
    toggle = h.Find("Canvas/Sound")->GetComponent<Toggle>();
    receiver = h.Find("Receiver")->GetComponent<UiTestReceiver>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(receiver, nullptr);
  }
  EngineHarness h;
  Button* button = nullptr;
  Toggle* toggle = nullptr;
  UiTestReceiver* receiver = nullptr;
};

TEST_F(UiButtonTest, PressRunsTheSceneCallsInOrderThenCodeListeners) {
  button->onClick.AddListener([&] { receiver->calls.push_back("code"); });
  button->Press();
  // Press on the toggle runs between Ping and TakeInt, but it shows only in isOn, not in this
  // list.
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "int:7", "code"}));
  EXPECT_TRUE(toggle->isOn());
  button->Press();
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(receiver->calls.size(), 6u);
}

TEST_F(UiButtonTest, PressIsIgnoredUnlessActiveAndInteractable) {
  struct Case {
    const char* what;
    std::function<void()> block;
    std::function<void()> unblock;
  };
  engine::GameObject* go = button->gameObject();
  auto* group = h.Find("Canvas")->GetComponent<engine::CanvasGroup>();
  // Every row blocks the button in one way and then undoes it, so the next row starts from a
  // button that can be pressed. A new row must restore the state too.
  const Case cases[] = {
      {"not interactable", [&] { button->SetInteractable(false); }, [&] { button->SetInteractable(true); }},
      {"disabled", [&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); }},
      {"inactive object", [&] { go->SetActive(false); }, [&] { go->SetActive(true); }},
      {"canvas group", [&] { group->SetInteractable(false); }, [&] { group->SetInteractable(true); }},
  };
  for (const auto& c : cases) {
    receiver->calls.clear();
    c.block();
    button->Press();
    button->OnPointerClick();
    button->OnSubmit();
    EXPECT_TRUE(receiver->calls.empty()) << c.what;
    c.unblock();
    button->OnPointerClick();
    // One click adds two strings, Ping and int:7. The clear at the top of the loop keeps earlier
    // rows out of the count.
    EXPECT_EQ(receiver->calls.size(), 2u) << c.what;
  }
}

TEST_F(UiButtonTest, PressByNameFromAnotherEventList) {
  // The by-name entry is what other widgets' lists and SendMessage use.
  h.Find("Canvas/Ok")->SendMessage("Press");
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "int:7"}));
}

TEST_F(UiButtonTest, SubmitShowsPressedForTheFadeDurationThenTheCurrentState) {
  auto* image = h.Find("Canvas/Ok")->GetComponent<engine::Image>();
  ASSERT_EQ(button->targetGraphic.get(), image);  // found on the object at wake
  button->colors.fadeDuration = 0.25f;
  button->OnSubmit();
  // The calls run at once on submit; only the colour depends on time passing.
  EXPECT_EQ(receiver->calls.size(), 2u);
  EXPECT_EQ(image->color, button->colors.pressedColor);
  h.StepSeconds(0.1);
  EXPECT_EQ(image->color, button->colors.pressedColor);
  // 0.1 + 0.3 = 0.4 seconds have now passed, more than the fade of 0.25, so the normal colour is
  // back.
  h.StepSeconds(0.3);
  EXPECT_EQ(image->color, button->colors.normalColor);
}

}  // namespace
}  // namespace kivra::test
