// Input fields: the character limit, what each content type accepts from the user, the
// edit's end, and what the label and placeholder show.

#include <gtest/gtest.h>

#include <functional>

#include "UiTestReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::InputField;

// Builds a scene with one input field, its label and hint, and a receiver that logs what the field
// reports, with the extra fields pasted in before the component closes. Changes arrive at the
// receiver as "string:" plus the text, while the end of an edit arrives as the fixed "string:end".
// The tests set text from code or submit it as a user would, then compare the text, the label, the
// hint and that log. Extra fields must start with a comma or be empty.
std::string FieldScene(const std::string& extraFields) {
  return R"({"objects": [
    {"name": "Field", "components": [{"type": "InputField", "textComponent": "Field/Label",
        "placeholder": "Field/Hint",
        "onValueChanged": [{"target": "Receiver", "method": "TakeString", "dynamic": true}],
        "onEndEdit": [{"target": "Receiver", "method": "TakeString", "arg": "end"}])" +
         extraFields + R"(}],
     "children": [{"name": "Label", "components": [{"type": "Text"}]},
                  {"name": "Hint", "components": [{"type": "Text", "text": "Name..."}]}]},
    {"name": "Receiver", "components": [{"type": "UiTestReceiver"}]}
  ]})";
}

class UiInputFieldTest : public ::testing::Test {
 protected:
  // Fetches all four pointers again after each load, so a test that loads scenes in a loop does
  // not go on using those of the scene before.
  void Load(const std::string& extraFields = "") {
    ASSERT_TRUE(h.LoadSceneJson(FieldScene(extraFields)));
    field = h.Find("Field")->GetComponent<InputField>();
    label = h.Find("Field/Label")->GetComponent<engine::Text>();
    hint = h.Find("Field/Hint")->GetComponent<engine::Text>();
    calls = &h.Find("Receiver")->GetComponent<UiTestReceiver>()->calls;
  }
  EngineHarness h;
  InputField* field = nullptr;
  engine::Text* label = nullptr;
  engine::Text* hint = nullptr;
  std::vector<std::string>* calls = nullptr;
};

TEST_F(UiInputFieldTest, SceneTextIsCutToTheLimitWhicheverComesFirst) {
  Load(R"(, "text": "Roller coaster", "characterLimit": 6)");
  // "Roller coaster" is cut to its first six characters, though the text stands before the limit
  // in the scene. The hint is hidden because there is text, and loading reports no change.
  EXPECT_EQ(field->text(), "Roller");
  EXPECT_EQ(label->text, "Roller");
  EXPECT_FALSE(hint->enabled());
  EXPECT_TRUE(calls->empty());
}

TEST_F(UiInputFieldTest, TheLimitCountsCharactersNotBytes) {
  Load(R"(, "characterLimit": 3)");
  field->SetText("h\xC3\xA9llo");  // "héllo"
  // The accented letter takes two bytes but counts once, so three characters fill four bytes here.
  // Counting bytes would have dropped the "l".
  EXPECT_EQ(field->text(), "h\xC3\xA9l");
}

TEST_F(UiInputFieldTest, SettingTheTextNotifiesOnlyOnChange) {
  Load(R"(, "characterLimit": 4)");
  EXPECT_TRUE(hint->enabled());
  field->SetText("abcdef");
  field->SetText("abcdXYZ");  // also "abcd"
  field->SetTextWithoutNotify("zz");
  // "abcdef" and "abcdXYZ" are both cut to "abcd", so the second is no change. "zz" was set
  // silently, but the label still shows it.
  EXPECT_EQ(*calls, (std::vector<std::string>{"string:abcd"}));
  EXPECT_EQ(label->text, "zz");
  field->SetText("");
  EXPECT_TRUE(hint->enabled());
  // A single-line field drops line breaks and tabs.
  field->SetText("a\nb\tc");
  EXPECT_EQ(field->text(), "abc");
}

TEST_F(UiInputFieldTest, UserEntryKeepsOnlyWhatTheContentTypeAccepts) {
  struct Case {
    const char* contentType;
    const char* entry;
    const char* expected;
  };
  // A minus is kept only at the front, so "1-2" gives "12" and "--5" gives "-5". A decimal number
  // keeps its first point only, and drops commas and the exponent letter: "1,5e3" gives "153".
  // Refused characters are skipped and the rest of the entry is kept.
  const Case cases[] = {
      {"IntegerNumber", "-12a3", "-123"},
      {"IntegerNumber", "1-2", "12"},
      {"IntegerNumber", "--5", "-5"},
      {"IntegerNumber", "3.5", "35"},
      {"DecimalNumber", "-3.14.15", "-3.1415"},
      {"DecimalNumber", "1,5e3", "153"},
      {"DecimalNumber", ".5", ".5"},
      {"Pin", "12 34", "1234"},
      {"Alphanumeric", "Ride #1!", "Ride1"},
      {"Standard", "Ride #1!", "Ride #1!"},
  };
  for (const auto& c : cases) {
    Load(std::string(R"(, "contentType": ")") + c.contentType + "\"");
    // True means the entry was taken, even when some of its characters were dropped.
    EXPECT_TRUE(field->SubmitText(c.entry));
    EXPECT_EQ(field->text(), c.expected) << c.contentType << " " << c.entry;
  }
}

TEST_F(UiInputFieldTest, NumbersAreCheckedOnlyOnTheUsersEntry) {
  Load(R"(, "contentType": "IntegerNumber", "characterLimit": 3)");
  // Text set by code is not held to the content type, so letters stay in a number field.
  field->SetTextWithoutNotify("ab");
  EXPECT_EQ(field->text(), "ab");
  // Characters are dropped before the limit counts.
  field->SubmitText("1x2y3z4");
  // Filtering gives "1234", which the limit cuts to "123". Cutting first would have left "1x2" and
  // then only "12".
  EXPECT_EQ(field->text(), "123");
}

TEST_F(UiInputFieldTest, SubmitNotifiesThenEndsTheEdit) {
  Load();
  std::vector<std::string> ends;
  field->onEndEdit.AddListener(std::function<void(std::string)>([&](std::string s) { ends.push_back(s); }));
  EXPECT_TRUE(field->SubmitText("Kivra"));
  EXPECT_FALSE(field->isFocused());
  // The scene's end call has a fixed argument, so it logs "end"; the listener added in code gets
  // the text itself.
  EXPECT_EQ(*calls, (std::vector<std::string>{"string:Kivra", "string:end"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"Kivra"}));
  // The same text again: no change to report, but the edit still ends.
  field->SubmitText("Kivra");
  EXPECT_EQ(ends.size(), 2u);
  // Two entries came from the first submit and one more "end" from the second.
  EXPECT_EQ(calls->size(), 3u);
}

TEST_F(UiInputFieldTest, FocusEndsWithOneEndEditAndSelectionStartsIt) {
  Load();
  field->DeactivateInputField();  // not being edited: nothing
  EXPECT_TRUE(calls->empty());
  field->OnSelect();
  EXPECT_TRUE(field->isFocused());
  field->OnDeselect();
  field->OnDeselect();
  // The second OnDeselect finds no edit to end, so only one notice is logged.
  EXPECT_EQ(*calls, (std::vector<std::string>{"string:end"}));
  field->ActivateInputField();
  h.Find("Field")->SetActive(false);  // leaving the screen ends the edit
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(calls->size(), 2u);
}

TEST_F(UiInputFieldTest, EntryIsRefusedWhenReadOnlyOrNotInteractable) {
  Load(R"(, "text": "fixed", "readOnly": true)");
  EXPECT_FALSE(field->SubmitText("changed"));
  // Lifted before the next check, so that the second refusal can come only from interactable being
  // off.
  field->readOnly = false;
  field->SetInteractable(false);
  EXPECT_FALSE(field->SubmitText("changed"));
  field->ActivateInputField();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "fixed");
  EXPECT_TRUE(calls->empty());
}

TEST_F(UiInputFieldTest, PasswordsShowAsterisks) {
  Load(R"(, "contentType": "Password")");
  // The literal is split because "c" is a hex digit: written in one piece, the escape after A9
  // would run on into it.
  field->SubmitText(
      "s\xC3\xA9"
      "cret");
  EXPECT_EQ(field->text(),
            "s\xC3\xA9"
            "cret");
  // The text is six characters in seven bytes, and the label shows one asterisk per character. The
  // field itself keeps the real text.
  EXPECT_EQ(label->text, "******");
}

}  // namespace
}  // namespace kivra::test
