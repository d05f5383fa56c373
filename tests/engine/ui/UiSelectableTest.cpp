// Selectables: interactability through canvas groups, the state each hook leads to and how
// the transitions show it, and the list of enabled selectables.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::CanvasGroup;
using engine::Color;
using engine::Selectable;
using engine::SelectionState;

TEST(UiSelectableTest, CanvasGroupsAboveDecideUpToOneThatIgnoresItsParents) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
    {"name": "Root", "components": [{"type": "CanvasGroup"}], "children": [
      {"name": "Panel", "components": [{"type": "CanvasGroup"}], "children": [
        {"name": "Ok", "components": [{"type": "Image"}, {"type": "Button"}]}]}]}
  ]})"));
  auto* root = h.Find("Root")->GetComponent<CanvasGroup>();
  auto* panel = h.Find("Root/Panel")->GetComponent<CanvasGroup>();
  auto* ok = h.Find("Root/Panel/Ok")->GetComponent<engine::Button>();
  struct Case {
    bool rootInteractable, rootEnabled, panelInteractable, panelIgnoresParents, own, expected;
  };
  // Row two: the root blocks, as the panel passes the question upwards. Row three: a disabled
  // group component has no say, so the root's false is ignored. Row four: the panel ignores its
  // parents, so the root is never asked. Row five: ignoring parents does not lift the panel's own
  // false. Row six: the button's own flag blocks even when both groups allow it.
  const Case cases[] = {
      {true, true, true, false, true, true},   {false, true, true, false, true, false},
      {false, false, true, false, true, true}, {false, true, true, true, true, true},
      {true, true, false, true, true, false},  {true, true, true, false, false, false},
  };
  // One scene serves all the rows, so each pass sets all five flags again; a flag left out would
  // carry over from the row before.
  for (const auto& c : cases) {
    root->SetInteractable(c.rootInteractable);
    root->SetEnabled(c.rootEnabled);
    panel->SetInteractable(c.panelInteractable);
    panel->SetIgnoreParentGroups(c.panelIgnoresParents);
    ok->SetInteractable(c.own);
    EXPECT_EQ(ok->IsInteractable(), c.expected)
        << c.rootInteractable << c.rootEnabled << c.panelInteractable << c.panelIgnoresParents << c.own;
    // Compares two booleans, so the Disabled state must appear when interaction is blocked and
    // must be absent when it is not.
    EXPECT_EQ(ok->currentSelectionState() == SelectionState::Disabled, !c.expected);
    // The look follows a group's change at once.
    auto* image = h.Find("Root/Panel/Ok")->GetComponent<engine::Image>();
    EXPECT_EQ(image->color, c.expected ? ok->colors.normalColor : ok->colors.disabledColor);
  }
}

TEST(UiSelectableTest, HooksLeadToTheEnginesStatesAndTintTheTarget) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
    {"name": "Ok", "components": [{"type": "Selectable", "targetGraphic": "Look",
       "colors": {"highlightedColor": [0, 1, 0, 1], "pressedColor": "#FF0000", "selectedColor": [0, 0, 1, 1],
                  "colorMultiplier": 0.5}}]},
    {"name": "Look", "components": [{"type": "Image"}]}
  ]})"));
  auto* s = h.Find("Ok")->GetComponent<Selectable>();
  auto* look = h.Find("Look")->GetComponent<engine::Image>();
  // The hook is a pointer to a member function, which lets one loop drive different calls on the
  // same selectable.
  struct Step {
    void (Selectable::*hook)();
    SelectionState state;
    Color tint;
  };
  // The rows build on each other and must run in this order. The selection made while pressed is
  // remembered, so releasing shows Selected, which also outranks the pointer still being over it.
  // By the time it is deselected the pointer has left, so Normal follows. The multiplier 0.5
  // scales alpha too: highlighted (0, 1, 0, 1) becomes (0, 0.5, 0, 0.5).
  const Step steps[] = {
      {&Selectable::OnPointerEnter, SelectionState::Highlighted, Color(0, 0.5f, 0, 0.5f)},
      {&Selectable::OnPointerDown, SelectionState::Pressed, Color(0.5f, 0, 0, 0.5f)},
      {&Selectable::OnSelect, SelectionState::Pressed, Color(0.5f, 0, 0, 0.5f)},  // pressed wins
      {&Selectable::OnPointerUp, SelectionState::Selected, Color(0, 0, 0.5f, 0.5f)},
      {&Selectable::OnPointerExit, SelectionState::Selected, Color(0, 0, 0.5f, 0.5f)},
      {&Selectable::OnDeselect, SelectionState::Normal, Color(0.5f, 0.5f, 0.5f, 0.5f)},
  };
  EXPECT_EQ(look->color, Color(0.5f, 0.5f, 0.5f, 0.5f));  // normal, from the start
  for (const auto& st : steps) {
    (s->*st.hook)();
    EXPECT_EQ(s->currentSelectionState(), st.state);
    EXPECT_EQ(look->color, st.tint);
  }
  s->SetInteractable(false);
  // The disabled colour goes through the multiplier like the others.
  EXPECT_EQ(look->color, s->colors.disabledColor * 0.5f);
  s->SetEnabled(false);  // cleared: untinted
  EXPECT_EQ(look->color, Color::white);
}

TEST(UiSelectableTest, SpriteSwapAndAnimationTransitions) {
  EngineHarness::Options o;
  // The overlay has to be set before the harness is built, because the scene below names its
  // sprites by resource name.
  o.overlays = {std::string(KIVRA_TEST_FIXTURES) + "/ui"};
  EngineHarness h(o);
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
    {"name": "Swap", "components": [{"type": "Image", "sprite": "ui/Play"},
       {"type": "Selectable", "transition": "SpriteSwap", "spriteState": {"pressedSprite": "ui/PlayPressed"}}]},
    {"name": "Anim", "components": [{"type": "Animation", "clips": ["Normal", "Highlighted"], "playAutomatically": false},
       {"type": "Selectable", "transition": "Animation"}]}
  ]})"));
  auto* swap = h.Find("Swap")->GetComponent<Selectable>();
  auto* image = h.Find("Swap")->GetComponent<engine::Image>();
  ASSERT_NE(image->sprite.get(), nullptr);
  // With no swap in force, overrideSprite gives back the image's own sprite rather than null.
  EXPECT_EQ(image->overrideSprite(), image->sprite.get());
  swap->OnPointerDown();
  EXPECT_EQ(image->overrideSprite()->resourceName(), "ui/PlayPressed");
  // The pointer never entered, so releasing leads to Normal, which has no swap sprite and brings
  // the image's own one back.
  swap->OnPointerUp();
  EXPECT_EQ(image->overrideSprite(), image->sprite.get());

  auto* anim = h.Find("Anim")->GetComponent<engine::Animation>();
  auto* animated = h.Find("Anim")->GetComponent<Selectable>();
  // Automatic play is off in the scene, so it is the selectable's starting state that set this
  // clip going.
  EXPECT_TRUE(anim->IsPlaying("Normal"));
  animated->OnPointerEnter();
  EXPECT_TRUE(anim->IsPlaying("Highlighted"));
  // Emptied here so that the check below sees only what the press logs.
  h.log().Clear();
  animated->OnPointerDown();  // no "Pressed" clip: skipped quietly
  EXPECT_TRUE(anim->IsPlaying("Highlighted"));
  EXPECT_FALSE(h.log().Contains("could not be played"));
}

TEST(UiSelectableTest, AllSelectablesAreTheEnabledOnesInEnableOrder) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
    {"name": "A", "components": [{"type": "Button"}]},
    {"name": "B", "active": false, "components": [{"type": "Toggle"}]},
    {"name": "C", "components": [{"type": "Slider", "enabled": false}]},
    {"name": "D", "components": [{"type": "InputField"}]}
  ]})"));
  // Asks for the base type, so the one helper finds buttons, toggles, sliders, input fields and
  // dropdowns alike.
  auto get = [&](const char* n) { return h.Find(n)->GetComponent<Selectable>(); };
  // B sits on an inactive object and C is a disabled component; either is enough to stay off the
  // list.
  EXPECT_EQ(Selectable::allSelectables(), (std::vector<Selectable*>{get("A"), get("D")}));
  h.Find("B")->SetActive(true);
  get("C")->SetEnabled(true);
  get("A")->SetEnabled(false);
  // A leaves, D moves up, and B and C join at the end in the order they were enabled, not in scene
  // order.
  EXPECT_EQ(Selectable::allSelectables(), (std::vector<Selectable*>{get("D"), get("B"), get("C")}));
  engine::Destroy(h.Find("D"));
  // The list is checked after a step, which gives the destruction time to take effect.
  h.Step();
  EXPECT_EQ(Selectable::allSelectables(), (std::vector<Selectable*>{get("B"), get("C")}));
  // A new scene starts from its own.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "E", "components": [{"type": "Dropdown"}]}]})", "other"));
  EXPECT_EQ(Selectable::allSelectables(), (std::vector<Selectable*>{get("E")}));
}

}  // namespace
}  // namespace kivra::test
