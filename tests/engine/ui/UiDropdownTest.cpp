// Dropdowns: the chosen index kept within the options, its notices, and the caption.

#include <gtest/gtest.h>

#include <functional>

#include "UiTestReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::Dropdown;

// Loads one dropdown with a caption label and a receiver that logs each reported value as "int:N".
// Load builds the scene from the fields a test passes in, steps once and then fetches the pointers
// the test works with. The tests change the value or the options and compare three things: the
// value, the caption and the log.
class UiDropdownTest : public ::testing::Test {
 protected:
  // The fields are pasted straight after the onValueChanged array, so they must start with a comma
  // or be empty, or the JSON does not parse.
  void Load(const std::string& fields) {
    ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Quality", "components": [{"type": "Dropdown", "captionText": "Quality/Caption",
         "onValueChanged": [{"target": "Receiver", "method": "TakeInt", "dynamic": true}])" +
                                fields + R"(}],
       "children": [{"name": "Caption", "components": [{"type": "Text"}]}]},
      {"name": "Receiver", "components": [{"type": "UiTestReceiver"}]}
    ]})"));
    h.Step();
    dropdown = h.Find("Quality")->GetComponent<Dropdown>();
    caption = h.Find("Quality/Caption")->GetComponent<engine::Text>();
    calls = &h.Find("Receiver")->GetComponent<UiTestReceiver>()->calls;
  }
  EngineHarness h;
  Dropdown* dropdown = nullptr;
  engine::Text* caption = nullptr;
  std::vector<std::string>* calls = nullptr;
};

TEST_F(UiDropdownTest, SceneValueIsKeptWithinTheOptionsWhicheverComesFirst) {
  Load(R"(, "value": 9, "options": [{"text": "Low"}, {"text": "Medium"}, {"text": "High"}])");
  // With three options the last index is 2, so 9 becomes 2. The value stands before the options in
  // the scene, and loading it notifies nobody.
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption->text, "High");
  EXPECT_TRUE(calls->empty());
}

TEST_F(UiDropdownTest, ValueIsClampedNotifiedOnChangeAndShown) {
  Load(R"(, "options": [{"text": "Low"}, {"text": "Medium"}, {"text": "High"}])");
  EXPECT_EQ(caption->text, "Low");
  std::vector<int> seen;
  dropdown->onValueChanged.AddListener(std::function<void(int)>([&](int v) { seen.push_back(v); }));
  dropdown->SetValue(1);
  EXPECT_EQ(caption->text, "Medium");
  dropdown->SetValue(1);
  dropdown->SetValue(-4);
  dropdown->SetValue(50);
  dropdown->SetValueWithoutNotify(0);
  EXPECT_EQ(caption->text, "Low");
  // Setting 1 twice reports once, -4 is raised to 0 and 50 is cut to 2. The last change to 0 is
  // silent, yet the caption follows it.
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(*calls, (std::vector<std::string>{"int:1", "int:0", "int:2"}));
}

TEST_F(UiDropdownTest, WithoutOptionsTheValueStaysAndTheCaptionIsEmpty) {
  Load("");
  dropdown->SetValue(3);
  // With no options there is nothing to choose, so 3 is not kept and no call is made.
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text, "");
  dropdown->AddOptions(std::vector<std::string>{"Left", "Right"});
  EXPECT_EQ(caption->text, "Left");
  dropdown->SetValue(1);
  EXPECT_EQ(caption->text, "Right");
  dropdown->ClearOptions();
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text, "");
  // Clearing the options moved the value from 1 back to 0 without a notice, so the only entry is
  // from SetValue(1).
  EXPECT_EQ(*calls, (std::vector<std::string>{"int:1"}));
}

TEST_F(UiDropdownTest, OpensOnlyWhileInteractable) {
  Load(R"(, "interactable": false)");
  dropdown->OnPointerClick();
  EXPECT_FALSE(dropdown->IsExpanded());
  dropdown->SetInteractable(true);
  dropdown->OnPointerClick();
  EXPECT_TRUE(dropdown->IsExpanded());
  // Deactivating the object closes the open list as well.
  dropdown->gameObject()->SetActive(false);
  EXPECT_FALSE(dropdown->IsExpanded());
}

}  // namespace
}  // namespace kivra::test
