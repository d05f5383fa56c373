// Toggles and toggle groups: notices, exclusivity, switching off, the check mark.

#include <gtest/gtest.h>

#include "UiTestReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::Toggle;
using engine::ToggleGroup;

// Builds a group with toggles A, B and C, where C starts off, and a receiver that gets each
// toggle's new value. Each toggle has a child Check whose image is its graphic, named by its full
// path from the root.
std::string GroupScene(bool allowSwitchOff, bool firstOn, bool secondOn) {
  auto toggle = [](const char* name, bool on) {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Toggle", "group": "Group", "isOn": )" +
           (on ? "true" : "false") + R"(, "graphic": "Group/)" + name + R"(/Check",
       "onValueChanged": [{"target": "Receiver", "method": "TakeBool", "dynamic": true}]}],
     "children": [{"name": "Check", "components": [{"type": "Image"}]}]})";
  };
  return std::string(R"({"objects": [
    {"name": "Group", "components": [{"type": "ToggleGroup", "allowSwitchOff": )") +
         (allowSwitchOff ? "true" : "false") + R"(}], "children": [)" + toggle("A", firstOn) + ", " +
         toggle("B", secondOn) + ", " + toggle("C", false) + R"(]},
    {"name": "Receiver", "components": [{"type": "UiTestReceiver"}]}
  ]})";
}

// Holds one loaded scene and borrowed pointers into it. The pointers are null until Load runs, so
// each test has to call it before anything else.
class UiToggleTest : public ::testing::Test {
 protected:
  void Load(bool allowSwitchOff, bool firstOn, bool secondOn) {
    ASSERT_TRUE(h.LoadSceneJson(GroupScene(allowSwitchOff, firstOn, secondOn)));
    h.Step();  // the group settles at Start
    a = h.Find("Group/A")->GetComponent<Toggle>();
    b = h.Find("Group/B")->GetComponent<Toggle>();
    c = h.Find("Group/C")->GetComponent<Toggle>();
    group = h.Find("Group")->GetComponent<ToggleGroup>();
    receiver = h.Find("Receiver")->GetComponent<UiTestReceiver>();
    // Cleared last, so that a test sees only the calls it causes itself and none from loading or
    // settling.
    receiver->calls.clear();
  }
  std::vector<bool> States() const { return {a->isOn(), b->isOn(), c->isOn()}; }

  EngineHarness h;
  Toggle* a = nullptr;
  Toggle* b = nullptr;
  Toggle* c = nullptr;
  ToggleGroup* group = nullptr;
  UiTestReceiver* receiver = nullptr;
};

TEST_F(UiToggleTest, TurningOneOnTurnsTheOthersOffAndNotifiesEachChange) {
  Load(false, true, false);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  c->Press();
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // A goes off (from inside C's change), then C reports itself on.
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"bool:false", "bool:true"}));
  // The group's view of what is on has to agree with the toggles' own states.
  EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{c}));
}

TEST_F(UiToggleTest, WithoutSwitchOffTheLastOnStaysOnAndNothingIsRaised) {
  Load(false, true, false);
  // Both ways of turning the last one off are refused, the press as well as the direct call, and a
  // refused change raises no event.
  a->Press();
  EXPECT_TRUE(a->isOn());
  a->SetIsOn(false);
  EXPECT_TRUE(a->isOn());
  EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(UiToggleTest, WithSwitchOffAllMayBeOff) {
  Load(true, true, false);
  a->Press();
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  // Only A changed, so there is one notice; no other toggle is turned on in its place.
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"bool:false"}));
}

TEST_F(UiToggleTest, GroupSettlesOnLoadOneOnWhenNoneWasAndOneWhenSeveralWere) {
  Load(false, false, false);
  // None was on and the group does not allow that, so it turned on its first toggle, A.
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  h.LoadSceneJson(GroupScene(false, true, true));
  h.Step();
  // The second load brings new objects, so the toggles have to be looked up again before their
  // states are read.
  a = h.Find("Group/A")->GetComponent<Toggle>();
  b = h.Find("Group/B")->GetComponent<Toggle>();
  c = h.Find("Group/C")->GetComponent<Toggle>();
  // The one enabled last turned the earlier one off.
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
}

TEST_F(UiToggleTest, WithoutNotifyChangesQuietlyButKeepsTheGroupExclusive) {
  Load(false, true, false);
  b->SetIsOnWithoutNotify(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  // The silence covers the whole exchange: neither B going on nor A being forced off reaches the
  // receiver.
  EXPECT_TRUE(receiver->calls.empty());
  b->SetIsOn(true);  // unchanged
  EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(UiToggleTest, CheckMarkIsEnabledWhileOn) {
  Load(false, true, false);
  // Reads the enabled flag of the Image component; the mark is shown and hidden through that, not
  // by switching its object on and off.
  auto check = [&](const char* name) {
    return h.Find(std::string("Group/") + name + "/Check")->GetComponent<engine::Image>()->enabled();
  };
  EXPECT_TRUE(check("A"));
  EXPECT_FALSE(check("B"));
  b->Press();
  // A was turned off by the group and not by a press, and its mark still has to follow.
  EXPECT_FALSE(check("A"));
  EXPECT_TRUE(check("B"));
}

TEST_F(UiToggleTest, LeavingTheGroupEndsExclusivity) {
  Load(true, true, false);
  // Once outside the group, B can go on while A stays on, and the group no longer lists it.
  b->SetGroup(nullptr);
  b->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(group->toggles(), (std::vector<Toggle*>{a, c}));
  // A disabled toggle is not a member either.
  c->SetEnabled(false);
  EXPECT_EQ(group->toggles(), (std::vector<Toggle*>{a}));
  // Reaches current members only: A goes off, while B, which left earlier, stays on.
  group->SetAllTogglesOff();
  EXPECT_FALSE(a->isOn());
  EXPECT_TRUE(b->isOn());
}

TEST(UiToggleStandaloneTest, PressFlipsAndNotifiesCodeListeners) {
  EngineHarness h;
  ASSERT_TRUE(
      h.LoadSceneJson(R"({"objects": [{"name": "T", "components": [{"type": "Toggle", "interactable": false}]}]})"));
  auto* t = h.Find("T")->GetComponent<Toggle>();
  std::vector<bool> seen;
  t->onValueChanged.AddListener(std::function<void(bool)>([&](bool v) { seen.push_back(v); }));
  // Not interactable yet, so the press changes nothing and the listener stays silent.
  t->Press();
  EXPECT_FALSE(t->isOn());
  t->SetInteractable(true);
  t->Press();
  t->Press();
  // Two entries for three presses: the blocked one is missing. Without a group nothing stops the
  // last press from turning the toggle off again.
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace kivra::test
