// Scroll views: the kept scroll position, its notices and the linked scrollbars.

#include <gtest/gtest.h>

#include <functional>

#include "UiTestReceiver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::Scrollbar;
using engine::ScrollRect;
using engine::Vector2;

// The stored horizontal position 3 lies outside 0 to 1, so loading has to clamp it, while 0.5 can
// pass to the linked bar as it is. The view's event calls Ping and the bar's calls TakeFloat with
// its value, so the recorded strings tell which of the two events ran.
constexpr const char* kScene = R"({"objects": [
  {"name": "List", "components": [{"type": "RectTransform"},
     {"type": "ScrollRect", "content": "List/Viewport/Content", "viewport": "List/Viewport", "horizontal": false,
      "movementType": "Clamped", "verticalScrollbar": "List/Bar", "normalizedPosition": [3, 0.5],
      "onValueChanged": [{"target": "Receiver", "method": "Ping"}]}],
   "children": [
     {"name": "Viewport", "components": [{"type": "RectTransform"}],
      "children": [{"name": "Content", "components": [{"type": "RectTransform"}]}]},
     {"name": "Bar", "components": [{"type": "Scrollbar", "direction": "BottomToTop",
        "onValueChanged": [{"target": "Receiver", "method": "TakeFloat", "dynamic": true}]}]}]},
  {"name": "Receiver", "components": [{"type": "UiTestReceiver"}]}
]})";

class UiScrollRectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.LoadSceneJson(kScene));
    view = h.Find("List")->GetComponent<ScrollRect>();
    bar = h.Find("List/Bar")->GetComponent<Scrollbar>();
    // Points at the receiver's own vector, so later calls show up without another lookup; it is
    // usable only while this scene's receiver exists.
    calls = &h.Find("Receiver")->GetComponent<UiTestReceiver>()->calls;
    ASSERT_NE(view, nullptr);
    ASSERT_NE(bar, nullptr);
  }
  EngineHarness h;
  ScrollRect* view = nullptr;
  Scrollbar* bar = nullptr;
  std::vector<std::string>* calls = nullptr;
};

TEST_F(UiScrollRectTest, SceneFieldsAndTheStartingPositionReachTheScrollbar) {
  EXPECT_EQ(static_cast<engine::Transform*>(view->content.get()), h.Find("List/Viewport/Content")->transform());
  EXPECT_EQ(static_cast<engine::Transform*>(view->viewport.get()), h.Find("List/Viewport")->transform());
  EXPECT_FALSE(view->horizontal);
  EXPECT_EQ(view->movementType, engine::MovementType::Clamped);
  EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), 1.0f);  // clamped
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.5f);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
  // Handing the stored position to the bar during loading must raise neither the view's event nor
  // the bar's.
  EXPECT_TRUE(calls->empty());
}

TEST_F(UiScrollRectTest, SettingAPositionMovesTheBarQuietlyAndRaisesTheViewsEvent) {
  std::vector<Vector2> seen;
  view->onValueChanged.AddListener(std::function<void(Vector2)>([&](Vector2 p) { seen.push_back(p); }));
  view->SetVerticalNormalizedPosition(0.2f);
  view->SetVerticalNormalizedPosition(0.2f);  // unchanged
  // Both axes are clamped, (-1, 4) to (0, 1), and the change raises one event for the pair. The x
  // moves from 1 to 0 although the view has horizontal scrolling off, since that flag does not
  // block a position set from code.
  view->SetNormalizedPosition(Vector2(-1.0f, 4.0f));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FLOAT_EQ(seen[0].y, 0.2f);
  EXPECT_FLOAT_EQ(seen[1].x, 0.0f);
  EXPECT_FLOAT_EQ(seen[1].y, 1.0f);
  EXPECT_FLOAT_EQ(bar->value(), 1.0f);
  // The view's scene call ran twice; the bar's own list never did.
  EXPECT_EQ(*calls, (std::vector<std::string>{"Ping", "Ping"}));
}

TEST_F(UiScrollRectTest, MovingTheBarScrollsTheViewUntilTheViewIsDisabled) {
  bar->SetValue(0.75f);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.75f);
  // The order matters: the bar's scene call is recorded before the view's event runs. The text has
  // six decimals because the receiver formats floats with std::to_string.
  EXPECT_EQ(*calls, (std::vector<std::string>{"float:0.750000", "Ping"}));
  // While disabled, the view must not react to the bar, so it keeps 0.75 when the bar goes to 0.1.
  // On enabling, the view's kept position wins over the bar's.
  view->SetEnabled(false);
  bar->SetValue(0.1f);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.75f);
  view->SetEnabled(true);  // linked again and the bar follows the view
  EXPECT_FLOAT_EQ(bar->value(), 0.75f);
}

TEST(UiScrollRectEventTest, NestedRaisesGiveEachListenerItsOwnPosition) {
  engine::ScrollRectEvent event;
  std::vector<float> seen;
  bool nested = false;
  event.AddListener(std::function<void(Vector2)>([&](Vector2 p) {
    seen.push_back(p.x);
    // Without this guard the listener would raise the event from inside itself without end.
    if (!nested) {
      nested = true;
      event.Invoke(Vector2(9.0f, 9.0f));
    }
  }));
  event.AddListener(std::function<void(Vector2)>([&](Vector2 p) { seen.push_back(p.x); }));
  event.Invoke(Vector2(1.0f, 1.0f));
  // The first listener records 1 and raises 9, which both listeners record before the outer raise
  // goes on. The last 1 shows that the second listener still gets the outer argument; an argument
  // kept in one shared place would give 9 there.
  EXPECT_EQ(seen, (std::vector<float>{1.0f, 9.0f, 9.0f, 1.0f}));
}

}  // namespace
}  // namespace kivra::test
