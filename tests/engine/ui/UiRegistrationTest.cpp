// Every widget's settings can be given in scene data and are written back as given, so that
// scenes, copies and the player's tree all see the same fields.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/Canvas.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

// Takes a table of components written as scene JSON and uses each row twice: once to load it and
// write it back, once to load it, copy the object and compare the two written forms. SceneWith
// wraps a row in a scene where object "W" holds the component and "Target" is there to be referred
// to. Both tests take the type name from the row itself, so a new widget needs only a new row. A
// last test looks at the type registry directly, for abstract bases and inherited members.
struct Configured {
  const char* component;  // as scene data gives it
};

// Values away from the defaults, in the kinds each field takes.
const Configured kComponents[] = {
    {R"({"type": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 3, "planeDistance": 2.5,
        "worldCamera": "Target", "overrideSorting": true, "pixelPerfect": true, "scaleFactor": 2.0,
        "referencePixelsPerUnit": 64.0})"},
    {R"({"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false,
        "ignoreParentGroups": true})"},
    {R"({"type": "Text", "text": "Ride!", "font": "Roboto", "fontSize": 22, "fontStyle": "BoldAndItalic",
        "alignment": "MiddleCenter", "alignByGeometry": true, "supportRichText": false,
        "resizeTextForBestFit": true, "resizeTextMinSize": 8, "resizeTextMaxSize": 30, "lineSpacing": 1.5,
        "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow", "color": [1.0, 0.5, 0.0, 1.0],
        "raycastTarget": false, "material": "UI/Glow"})"},
    {R"({"type": "Image", "imageType": "Sliced", "preserveAspect": true, "fillCenter": false,
        "fillMethod": "Radial90", "fillAmount": 0.75, "fillClockwise": false, "fillOrigin": 2,
        "pixelsPerUnitMultiplier": 2.0})"},
    {R"({"type": "RawImage", "uvRect": {"x": 0.25, "y": 0.0, "width": 0.5, "height": 1.0}})"},
    {R"({"type": "Button", "interactable": false, "transition": "None", "targetGraphic": "Target",
        "navigation": {"mode": "Explicit", "wrapAround": true, "selectOnUp": "Target", "selectOnDown": null,
                       "selectOnLeft": null, "selectOnRight": null},
        "colors": {"normalColor": [0.0, 0.0, 0.0, 1.0], "highlightedColor": [0.25, 0.25, 0.25, 1.0],
                   "pressedColor": [0.5, 0.5, 0.5, 1.0], "selectedColor": [0.75, 0.75, 0.75, 1.0],
                   "disabledColor": [1.0, 1.0, 1.0, 0.5], "colorMultiplier": 2.0, "fadeDuration": 0.5},
        "animationTriggers": {"normalTrigger": "N", "highlightedTrigger": "H", "pressedTrigger": "P",
                              "selectedTrigger": "S", "disabledTrigger": "D"},
        "onClick": [{"target": "Target", "type": "Button", "method": "Press"}]})"},
    {R"({"type": "Toggle", "isOn": true, "toggleTransition": "None", "graphic": "Target", "group": "Target"})"},
    {R"({"type": "Slider", "direction": "TopToBottom", "minValue": -5.0, "maxValue": 5.0, "wholeNumbers": true,
        "value": 2.0, "fillRect": "Target", "handleRect": "Target"})"},
    {R"({"type": "Scrollbar", "direction": "RightToLeft", "value": 0.5, "size": 0.25, "numberOfSteps": 3,
        "handleRect": "Target"})"},
    {R"({"type": "ScrollRect", "content": "Target", "viewport": "Target", "horizontal": false,
        "movementType": "Unrestricted", "elasticity": 0.25, "inertia": false, "decelerationRate": 0.5,
        "scrollSensitivity": 3.0, "horizontalScrollbar": "Target", "verticalScrollbar": "Target",
        "horizontalScrollbarVisibility": "AutoHide", "verticalScrollbarVisibility": "AutoHideAndExpandViewport",
        "horizontalScrollbarSpacing": -3.0, "verticalScrollbarSpacing": 4.0, "normalizedPosition": [0.25, 0.5],
        "velocity": [10.0, -20.0]})"},
    {R"({"type": "InputField", "contentType": "EmailAddress", "lineType": "MultiLineNewline",
        "characterLimit": 40, "text": "a@b.c", "placeholder": "Target", "textComponent": "Target",
        "readOnly": true, "shouldActivateOnSelect": false})"},
    {R"({"type": "Dropdown", "template": "Target", "captionText": "Target", "itemText": "Target",
        "options": [{"text": "One", "image": null}, {"text": "Two", "image": null}], "value": 1,
        "alphaFadeSpeed": 0.5})"},
    {R"({"type": "HorizontalLayoutGroup", "padding": {"left": 1, "right": 2, "top": 3, "bottom": 4},
        "childAlignment": "LowerRight", "spacing": 6.0, "childForceExpandWidth": false,
        "childForceExpandHeight": false, "childControlWidth": false, "childControlHeight": false,
        "childScaleWidth": true, "childScaleHeight": true, "reverseArrangement": true})"},
    {R"({"type": "VerticalLayoutGroup", "spacing": 2.0, "childAlignment": "UpperCenter"})"},
    {R"({"type": "GridLayoutGroup", "padding": {"left": 5, "right": 5, "top": 0, "bottom": 0},
        "startCorner": "LowerLeft", "startAxis": "Vertical", "cellSize": [64.0, 32.0], "spacing": [4.0, 8.0],
        "constraint": "FixedColumnCount", "constraintCount": 3})"},
    {R"({"type": "LayoutElement", "ignoreLayout": true, "minWidth": 10.0, "minHeight": 20.0,
        "preferredWidth": 30.0, "preferredHeight": 40.0, "flexibleWidth": 1.0, "flexibleHeight": 2.0,
        "layoutPriority": 5})"},
    {R"({"type": "ContentSizeFitter", "horizontalFit": "MinSize", "verticalFit": "PreferredSize"})"},
    {R"({"type": "Animation", "clip": "Spin", "clips": ["Spin", "Bounce"], "playAutomatically": false})"},
};

// Target carries several kinds of component so that the one name can serve fields that refer to
// different kinds, such as a text, a scrollbar or a toggle group. A row that refers to a kind not
// listed here needs it added, or the reference has nothing to find.
std::string SceneWith(const std::string& component) {
  return R"({"objects": [
    {"name": "W", "components": [)" +
         component + R"(]},
    {"name": "Target", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "Button"},
       {"type": "Scrollbar"}, {"type": "ToggleGroup", "allowSwitchOff": true}]}
  ]})";
}

TEST(UiRegistrationTest, SceneFieldsAreWrittenBackAsGiven) {
  for (const auto& c : kComponents) {
    // A new harness for each row keeps objects and log messages of one widget out of the next
    // one's check.
    EngineHarness h;
    engine::Json given = engine::Json::parse(c.component);
    const std::string typeName = given["type"].get<std::string>();
    // The text after << is worked out only when the check fails, so the last log message is read
    // only after a failed load, where it helps to tell why.
    ASSERT_TRUE(h.LoadSceneJson(SceneWith(c.component))) << typeName << ": " << h.log().Messages().back();
    engine::Component* comp = h.Find("W")->GetComponent(typeName);
    ASSERT_NE(comp, nullptr) << typeName;
    engine::WriteContext ctx;
    // Values come back in one fixed form, which the rows have to use: enums by name, such as
    // "WorldSpace", and colours as four numbers. A row with "#80FF00" would load, but would not
    // match the array written back. Values must also lie within their limits. The Dropdown row's
    // value of 1 survives because it has two options, and the InputField's five characters are
    // under its limit of 40.
    engine::Json written = engine::SceneBuilder::WriteComponent(*comp, ctx);
    // Only the keys a row gives are compared, so the writer may add others beside them. A nested
    // value such as "colors" or "navigation" is compared as a whole, though, which is why the
    // Button row spells out every member, nulls included. The numbers are exact in binary, so they
    // compare equal after being stored as floats.
    for (auto it = given.begin(); it != given.end(); ++it)
      EXPECT_EQ(written[it.key()], it.value()) << typeName << "." << it.key();
  }
}

TEST(UiRegistrationTest, CopiesTakeEverySetting) {
  for (const auto& c : kComponents) {
    EngineHarness h;
    const std::string typeName = engine::Json::parse(c.component)["type"].get<std::string>();
    ASSERT_TRUE(h.LoadSceneJson(SceneWith(c.component))) << typeName;
    engine::WriteContext ctx;
    // Written first: a copied toggle joins the group and turns the original off.
    engine::Json original = engine::SceneBuilder::WriteComponent(*h.Find("W")->GetComponent(typeName), ctx);
    // Only W is copied. Target lies outside it, so the references in the copy should still lead to
    // the same Target and be written the same way.
    engine::GameObject* copy = engine::Instantiate(h.Find("W"));
    ASSERT_NE(copy, nullptr) << typeName;
    engine::Json cloned = engine::SceneBuilder::WriteComponent(*copy->GetComponent(typeName), ctx);
    // Compares everything written, not just the keys in the row, so a setting left at its default
    // must also match in the copy.
    EXPECT_EQ(cloned, original) << typeName;
  }
}

TEST(UiRegistrationTest, AbstractBasesCannotBeAddedButTheirFieldsAreInherited) {
  EngineHarness h;
  for (const char* name : {"Graphic", "LayoutGroup", "HorizontalOrVerticalLayoutGroup"}) {
    const engine::TypeInfo* t = engine::TypeRegistry::Instance().Find(name);
    // Abstract types are in the registry like the others and can be looked up by name; only the
    // flag tells them apart.
    ASSERT_NE(t, nullptr) << name;
    EXPECT_TRUE(t->isAbstract) << name;
  }
  // One component of an abstract type makes the whole scene fail to load.
  EXPECT_FALSE(h.LoadSceneJson(R"({"objects": [{"name": "G", "components": [{"type": "Graphic"}]}]})"));
  const engine::TypeInfo* text = engine::TypeRegistry::Instance().Find("Text");
  ASSERT_NE(text, nullptr);
  // The lookup is made on Text itself, yet it should also find what Text takes from its bases, so
  // callers need not walk up the types themselves.
  EXPECT_NE(text->FindField("color"), nullptr);
  EXPECT_NE(text->FindField("enabled"), nullptr);
  const engine::TypeInfo* button = engine::TypeRegistry::Instance().Find("Button");
  // Methods are looked up by name in the same way as fields.
  EXPECT_NE(button->FindMethod("OnPointerEnter"), nullptr);
  // Sprite is a resource rather than a component, but its fields are registered too.
  EXPECT_NE(engine::TypeRegistry::Instance().Find("Sprite")->FindField("pixelsPerUnit"), nullptr);
}

}  // namespace
}  // namespace kivra::test
