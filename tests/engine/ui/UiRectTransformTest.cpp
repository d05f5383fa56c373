// UI rectangles: taking the place of the plain transform, fields from scene data, the rect
// worked out from the parent, corner offsets, and copies.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;

// Fetches an object's transform as a RectTransform, or null when the object has only a plain one;
// the tests below use it to reach the rectangles of loaded scenes. They check the arithmetic that
// links anchors, size delta, pivot and parent size, both when read and when changed through
// offsets, edges and sizes. The rest is about identity and copying: the rectangle takes the plain
// transform's place, goes along with copies and is written back to JSON as it was given.
RectTransform* RectOf(engine::GameObject* go) { return dynamic_cast<RectTransform*>(go->transform()); }

TEST(UiRectTransformTest, AddingOneReplacesThePlainTransformKeepingItsPose) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Panel", "transform": {"position": [1, 2, 3]},
    "children": [{"name": "Child"}]}]})"));
  engine::GameObject* go = h.Find("Panel");
  auto* rt = go->AddComponent<RectTransform>();
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(go->transform(), rt);
  // A RectTransform is itself a Transform, so a count of one shows that the plain transform was
  // taken away rather than left beside it.
  EXPECT_EQ(go->GetComponents<engine::Transform>().size(), 1u);
  EXPECT_FLOAT_EQ(rt->localPosition().y, 2.0f);
  // A new rectangle is 100 x 100 with its anchors and pivot at the centre.
  EXPECT_EQ(rt->sizeDelta(), Vector2(100.0f, 100.0f));
  EXPECT_EQ(rt->anchorMin(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(rt->pivot(), Vector2(0.5f, 0.5f));
  EXPECT_EQ(go->AddComponent<RectTransform>(), rt);  // a second one is the same
  EXPECT_EQ(go->FindChild("Child")->transform()->parent(), rt);
}

TEST(UiRectTransformTest, SceneFieldsAndTheRectAgainstTheParent) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
    {"name": "Canvas", "transform": {"position": [0, 0, 5]},
     "components": [{"type": "RectTransform", "sizeDelta": [800, 600]}],
     "children": [
       {"name": "Stretch", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
          "sizeDelta": [-20, -40], "pivot": [0, 1]}],
        "children": [{"name": "Half", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5],
          "anchorMax": [0.5, 0.5], "sizeDelta": [10, 30], "anchoredPosition": [4, -6]}]}]},
       {"name": "Plain", "children": [{"name": "Orphan", "components": [{"type": "RectTransform",
          "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [50, 60]}]}]}]}
  ]})"));
  struct Case {
    const char* path;
    Rect expected;
  };
  // Width is the parent's width times the anchor span, plus sizeDelta; height works the same way.
  // Stretch is 800 - 20 = 780 by 600 - 40 = 560. The corner is minus the pivot times the size, so
  // pivot (0, 1) gives (0, -560), and Half with a centred pivot gives (-200, -15). Half's two y
  // anchors are equal, so its height is just the 30 given. Orphan's parent has no rectangle, so
  // its size is sizeDelta alone.
  const Case cases[] = {
      {"Canvas", Rect(-400, -300, 800, 600)},
      {"Canvas/Stretch", Rect(0, -560, 780, 560)},        // pivot at the upper left
      {"Canvas/Stretch/Half", Rect(-200, -15, 400, 30)},  // half of 780, plus 10
      {"Canvas/Plain/Orphan", Rect(-25, -30, 50, 60)},    // a plain parent: no stretch
  };
  for (const auto& c : cases) {
    RectTransform* rt = RectOf(h.Find(c.path));
    ASSERT_NE(rt, nullptr) << c.path;
    EXPECT_EQ(rt->rect(), c.expected) << c.path << ": " << rt->rect();
  }
  RectTransform* half = RectOf(h.Find("Canvas/Stretch/Half"));
  EXPECT_EQ(half->anchoredPosition(), Vector2(4, -6));
  // Only Canvas sets a z, so the 5 reaches Half through two levels of parents.
  EXPECT_FLOAT_EQ(half->position().z, 5.0f);  // the pose is the plain transform's
}

TEST(UiRectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "P", "components": [{"type": "RectTransform",
    "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.25, 0.5], "sizeDelta": [40, 20],
    "anchoredPosition": [10, 0]}]}]})"));
  RectTransform* rt = RectOf(h.Find("P"));
  // The lower corner is anchoredPosition minus the pivot times the size: 10 - 0.25 * 40 = 0 and 0
  // - 0.5 * 20 = -10. Adding the size gives the upper corner, (40, 10).
  EXPECT_EQ(rt->offsetMin(), Vector2(0, -10));
  EXPECT_EQ(rt->offsetMax(), Vector2(40, 10));
  rt->SetOffsetMin(Vector2(-8, -10));
  EXPECT_EQ(rt->offsetMin(), Vector2(-8, -10));
  EXPECT_EQ(rt->offsetMax(), Vector2(40, 10));
  // Moving the left side from 0 to -8 while the right stays at 40 widens the rectangle from 40 to
  // 48.
  EXPECT_EQ(rt->sizeDelta(), Vector2(48, 20));
  rt->SetOffsetMax(Vector2(0, 0));
  EXPECT_EQ(rt->offsetMin(), Vector2(-8, -10));
  EXPECT_EQ(rt->offsetMax(), Vector2(0, 0));
  // The size is now the distance between the corners: 0 + 8 = 8 and 0 + 10 = 10.
  EXPECT_EQ(rt->sizeDelta(), Vector2(8, 10));
}

TEST(UiRectTransformTest, SizeWithCurrentAnchorsAndFromAParentEdge) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Parent", "components": [{"type": "RectTransform",
    "sizeDelta": [200, 100]}], "children": [{"name": "Bar", "components": [{"type": "RectTransform",
    "anchorMin": [0.25, 0], "anchorMax": [0.75, 1]}]}]}]})"));
  RectTransform* bar = RectOf(h.Find("Parent/Bar"));
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 150);
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30);
  // The anchors span half of 200 and all of 100, so 100 on both axes. Reaching 150 needs a delta
  // of 150 - 100 = 50, and reaching 30 needs 30 - 100 = -70.
  EXPECT_EQ(bar->sizeDelta(), Vector2(50, -70));
  EXPECT_EQ(bar->rect().size(), Vector2(150, 30));
  bar->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 5, 20);
  EXPECT_EQ(bar->anchorMin().y, 1.0f);
  EXPECT_EQ(bar->anchorMax().y, 1.0f);
  // Both y anchors now sit on the top edge, and the pivot is in the middle of the bar: 5 of inset
  // plus half of 20 puts it 15 below that edge.
  EXPECT_EQ(bar->anchoredPosition().y, -15.0f);
  EXPECT_EQ(bar->rect().height, 20.0f);
}

TEST(UiRectTransformTest, CopiesKeepTheRectangle) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
    {"name": "Canvas", "transform": {"position": [100, 0, 0]},
     "components": [{"type": "RectTransform", "sizeDelta": [400, 300]}], "children": [
      {"name": "Card", "transform": {"position": [7, 8, 0]},
       "components": [{"type": "RectTransform", "anchorMin": [0.1, 0.2], "anchorMax": [0.3, 0.4],
          "anchoredPosition": [5, 6], "sizeDelta": [11, 12], "pivot": [0, 1]}],
       "children": [{"name": "Icon", "components": [{"type": "RectTransform", "sizeDelta": [16, 16]}]}]}]}
  ]})"));
  engine::GameObject* card = h.Find("Canvas/Card");
  // The copy goes under the same parent because the rect depends on the parent's size: 0.2 * 400 +
  // 11 = 91 wide and 0.2 * 300 + 12 = 72 high. Under another parent equal fields could give a
  // different rect.
  engine::GameObject* copy = engine::Instantiate(card, h.Find("Canvas"));
  ASSERT_NE(copy, nullptr);
  RectTransform* original = RectOf(card);
  RectTransform* rt = RectOf(copy);
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->anchorMin(), original->anchorMin());
  EXPECT_EQ(rt->anchorMax(), original->anchorMax());
  EXPECT_EQ(rt->anchoredPosition(), original->anchoredPosition());
  EXPECT_EQ(rt->sizeDelta(), original->sizeDelta());
  EXPECT_EQ(rt->pivot(), original->pivot());
  EXPECT_EQ(rt->rect(), original->rect());
  EXPECT_EQ(rt->localPosition(), original->localPosition());
  // Children are copied with their rectangles too, not with plain transforms.
  ASSERT_NE(RectOf(copy->FindChild("Icon")), nullptr);
  EXPECT_EQ(RectOf(copy->FindChild("Icon"))->sizeDelta(), Vector2(16, 16));

  // Copying the pose from another rectangle takes the rectangle along.
  RectTransform* icon = RectOf(copy->FindChild("Icon"));
  icon->CopyPoseFrom(*original);
  // Before the call the icon was 16 x 16 with a centred pivot, so these values can only have come
  // from the card.
  EXPECT_EQ(icon->pivot(), Vector2(0, 1));
  EXPECT_EQ(icon->sizeDelta(), Vector2(11, 12));
  EXPECT_EQ(icon->localPosition(), original->localPosition());
}

TEST(UiRectTransformTest, WrittenBackAsTheSceneGaveIt) {
  EngineHarness h;
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "P", "components": [{"type": "RectTransform",
    "anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "anchoredPosition": [3, 4], "sizeDelta": [-10, 40],
    "pivot": [1, 0]}]}]})"));
  engine::WriteContext ctx;
  // The transform is written by its real type, so the rectangle's fields appear although
  // transform() is declared more generally.
  engine::Json j = engine::SceneBuilder::WriteComponent(*h.Find("P")->transform(), ctx);
  EXPECT_EQ(j["type"], "RectTransform");
  // The numbers in this scene are ones a float holds exactly, so the JSON can be compared without
  // a tolerance; 0.1 would not be a good choice here.
  EXPECT_EQ(j["anchorMin"], engine::Json::parse("[0.0, 0.5]"));
  EXPECT_EQ(j["anchorMax"], engine::Json::parse("[1.0, 0.5]"));
  EXPECT_EQ(j["anchoredPosition"], engine::Json::parse("[3.0, 4.0]"));
  EXPECT_EQ(j["sizeDelta"], engine::Json::parse("[-10.0, 40.0]"));
  EXPECT_EQ(j["pivot"], engine::Json::parse("[1.0, 0.0]"));
}

}  // namespace
}  // namespace kivra::test
