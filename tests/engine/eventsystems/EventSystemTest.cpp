// The UI event system's real pointer path: raycasts against the graphics of every canvas in the
// engine's order, pointer enter/exit/down/up/click from taps and the mouse, selection,
// navigation between selectables, submit and cancel, and event triggers.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/eventsystems/EventTrigger.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::EventSystem;
using engine::GameObject;

// An overlay canvas at the screen's centre (960, 540) with a background, two buttons side by
// side and a third under the first; a world-space canvas 5 units in front of the camera.
constexpr const char* kScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "StandaloneInputModule"}]},
  {"name": "World", "transform": {"position": [0, 0, 5], "scale": [0.01, 0.01, 0.01]},
   "components": [{"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Canvas", "renderMode": "WorldSpace"},
                  {"type": "GraphicRaycaster"}],
   "children": [{"name": "Sign", "components": [{"type": "RectTransform", "sizeDelta": [600, 600]}, {"type": "Image"}]}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GraphicRaycaster"}],
   "children": [
     {"name": "Back", "components": [{"type": "RectTransform", "sizeDelta": [1920, 1080]}, {"type": "Image"}]},
     {"name": "Label", "transform": {"position": [0, 300, 0]},
      "components": [{"type": "RectTransform", "sizeDelta": [400, 50]}, {"type": "Text", "text": "-"}]},
     {"name": "A", "transform": {"position": [-200, 0, 0]},
      "components": [{"type": "RectTransform", "sizeDelta": [100, 50]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Canvas/Label", "type": "Text", "method": "SetText", "arg": "A"}]}],
      "children": [{"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [20, 20]}, {"type": "Image"}]}]},
     {"name": "B", "transform": {"position": [200, 0, 0]},
      "components": [{"type": "RectTransform", "sizeDelta": [100, 50]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Canvas/Label", "type": "Text", "method": "SetText", "arg": "B"}]}]},
     {"name": "C", "transform": {"position": [-200, -200, 0]},
      "components": [{"type": "RectTransform", "sizeDelta": [100, 50]}, {"type": "Image"}, {"type": "Button"},
        {"type": "EventTrigger", "triggers": [
          {"eventID": "PointerEnter", "callback": [{"target": "Canvas/Label", "type": "Text", "method": "SetText", "arg": "enter C"}]},
          {"eventID": "PointerExit", "callback": [{"target": "Canvas/Label", "type": "Text", "method": "SetText", "arg": "exit C"}]}]}]}
   ]}
]})";

// GoogleTest builds a new fixture for each test, so a scene that one test edits, for instance by
// deactivating a canvas, is loaded again for the next.
class EventSystemTest : public ::testing::Test {
 protected:
  // A failed ASSERT here also keeps the test body from running, so the tests use `es` without a
  // null check. The event system comes from the scene, so it can only be fetched after the load.
  void SetUp() override {
    ASSERT_TRUE(h.LoadSceneJson(kScene));
    es = EventSystem::current();
    ASSERT_NE(es, nullptr);
    h.StepSeconds(0.5);  // the module activates; navigation waits a tenth of a second between moves
  }
  // Returns the scene paths of everything hit at a screen pixel, in the order the event system
  // reports, so comparisons check order as well as content. Pixels count from the bottom left: C,
  // 200 below the centre, is at y = 340. It raycasts directly and needs no frame step, so tests
  // can edit the scene and ask again at once.
  std::vector<std::string> Under(float x, float y) {
    engine::PointerEventData data(es);
    data.position = engine::Vector2(x, y);
    std::vector<engine::RaycastResult> results;
    es->RaycastAll(data, results);
    std::vector<std::string> names;
    names.reserve(results.size());
    for (const auto& r : results) names.push_back(r.gameObject->GetPath());
    return names;
  }
  // The button clicks and C's triggers all write to this one text, which makes it the witness of
  // which callback ran last. It starts as "-", meaning none has.
  std::string Label() { return h.Find("Canvas/Label")->GetComponent<engine::Text>()->text; }
  GameObject* Selected() { return es->currentSelectedGameObject(); }

  // Owns the engine and the scene; `es` below merely points into it.
  EngineHarness h;
  EventSystem* es = nullptr;
};

TEST_F(EventSystemTest, RaycastsReturnTheTopmostGraphicsFirstOverlaysAboveTheWorld) {
  // x = 960 - 200 = 760 is the centre of A. The child icon comes before its parent, A before its
  // earlier sibling Back, and the world sign last because overlays go first.
  EXPECT_EQ(Under(760, 540), (std::vector<std::string>{"Canvas/A/Icon", "Canvas/A", "Canvas/Back", "World/Sign"}));
  EXPECT_EQ(Under(100, 100), (std::vector<std::string>{"Canvas/Back"}));
  h.Find("Canvas/Back")->GetComponent<engine::Image>()->raycastTarget = false;
  // The group is on A alone, yet the icon must vanish from the list too: blocking is turned off
  // for the whole subtree.
  h.Find("Canvas/A")->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(Under(760, 540), (std::vector<std::string>{"World/Sign"}));
  // An inactive canvas drops out of the raycast with all its graphics, leaving just the world
  // canvas to answer.
  h.Find("Canvas")->SetActive(false);
  EXPECT_EQ(Under(960, 540), (std::vector<std::string>{"World/Sign"}));
  EXPECT_TRUE(Under(100, 100).empty());
}

TEST_F(EventSystemTest, AWorldCanvasIsHitThroughTheCameraAndNotFromBehind) {
  h.Find("Canvas")->SetActive(false);
  EXPECT_EQ(Under(960, 540), (std::vector<std::string>{"World/Sign"}));
  EXPECT_TRUE(Under(20, 20).empty()) << "the sign covers only the middle of the view";
  // The half turn leaves the sign's rectangle over the centre pixel, so it is the facing, not the
  // position, that rejects the hit.
  h.Find("World")->transform()->SetEulerAngles(engine::Vector3(0, 180, 0));
  EXPECT_TRUE(Under(960, 540).empty()) << "seen from behind";
}

TEST_F(EventSystemTest, ATapEntersPressesClicksAndSelectsTheButtonUnderIt) {
  // x = 960 + 200 = 1160 is the centre of B. A tap lasts two frames, press then release, so the
  // single step that follows shows the press alone.
  engine::InputFeed::Tap(1160, 540);
  h.Step(1);
  auto* b = h.Find("Canvas/B")->GetComponent<engine::Button>();
  EXPECT_TRUE(b->isPointerDown());
  // Selection follows the press and does not wait for the click.
  EXPECT_EQ(Selected(), h.Find("Canvas/B"));
  EXPECT_EQ(Label(), "-") << "a click needs the release";
  h.Step(1);
  EXPECT_EQ(Label(), "B");
  EXPECT_FALSE(b->isPointerDown());

  // A press that ends elsewhere does not click; pressing the background clears the selection.
  int finger = engine::InputFeed::TouchDown(760, 540);
  // This frame puts the finger down on A's icon before the move is fed, so the press and the
  // release fall on different objects.
  h.Step(1);
  engine::InputFeed::TouchMove(finger, 100, 100);
  engine::InputFeed::TouchUp(finger);
  // The move and the release were queued together; three frames leave room for them to be taken
  // one after the other.
  h.Step(3);
  // A click on A would have changed the label to "A".
  EXPECT_EQ(Label(), "B");
  engine::InputFeed::Tap(100, 100);
  // One frame for the press and one for the release. The press lands on Back, which has no Button,
  // so nothing takes over the selection.
  h.Step(2);
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(EventSystemTest, TheMouseHoversEnterAndExitReachEventTriggers) {
  // (960 - 200, 540 - 200) is the centre of C. No button is pressed, so everything below comes
  // from hovering alone.
  engine::InputFeed::SetMousePosition(760, 340);
  h.Step(1);
  EXPECT_EQ(Label(), "enter C");
  // C carries both a Button and an EventTrigger, and one enter event has to reach both.
  EXPECT_TRUE(h.Find("Canvas/C")->GetComponent<engine::Button>()->isPointerInside());
  engine::InputFeed::SetMousePosition(100, 100);
  h.Step(1);
  EXPECT_EQ(Label(), "exit C");
  EXPECT_FALSE(h.Find("Canvas/C")->GetComponent<engine::Button>()->isPointerInside());
}

TEST_F(EventSystemTest, ArrowsMoveTheSelectionToTheNeighbourAndReturnSubmits) {
  // Navigation starts from the current selection, so one is set by hand instead of with a pointer
  // press.
  es->SetSelectedGameObject(h.Find("Canvas/A"));
  engine::InputFeed::KeyPress("right");
  h.StepSeconds(0.2);  // moves repeat at most ten times a second
  EXPECT_EQ(Selected(), h.Find("Canvas/B"));
  engine::InputFeed::KeyPress("left");
  h.StepSeconds(0.2);
  EXPECT_EQ(Selected(), h.Find("Canvas/A"));
  // C is straight below A, while B is level with it and so is no candidate for a downward move.
  engine::InputFeed::KeyPress("down");
  h.StepSeconds(0.2);
  EXPECT_EQ(Selected(), h.Find("Canvas/C"));
  engine::InputFeed::KeyPress("up");
  h.StepSeconds(0.2);
  // The label shows that "up" led back to A: return submits whatever is selected, and submitting
  // runs the same onClick list as a click.
  engine::InputFeed::KeyPress("return");
  h.StepSeconds(0.2);
  EXPECT_EQ(Label(), "A");
  EXPECT_TRUE(h.Find("Canvas/A")->GetComponent<engine::Button>()->hasSelection());
}

TEST_F(EventSystemTest, SelectingSendsDeselectToTheOldObjectFirst) {
  es->SetSelectedGameObject(h.Find("Canvas/A"));
  auto* a = h.Find("Canvas/A")->GetComponent<engine::Button>();
  EXPECT_TRUE(a->hasSelection());
  es->SetSelectedGameObject(h.Find("Canvas/B"));
  // Checked without a frame step: the select and deselect callbacks run inside the
  // SetSelectedGameObject call.
  EXPECT_FALSE(a->hasSelection());
  EXPECT_EQ(es->lastSelectedGameObject(), h.Find("Canvas/B"));
  // Null is a valid argument that clears the selection, and the old object still gets its
  // deselect.
  es->SetSelectedGameObject(nullptr);
  EXPECT_FALSE(h.Find("Canvas/B")->GetComponent<engine::Button>()->hasSelection());
}

}  // namespace
}  // namespace kivra::test
