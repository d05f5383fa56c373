/*
 * Checks the engine's Rect, which is built from a minimum corner plus a width and height and
 * derives its maximum edges and centre from them. The cases cover the edge setters, containment,
 * overlap and normalized coordinates, including rects with a negative width. Each test builds its
 * own rects, so no state passes between them.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RectTest, EdgesCentreAndSize) {
  const Rect r(1, 2, 10, 5);
  EXPECT_EQ(r.xMin(), 1.0f);
  EXPECT_EQ(r.xMax(), 11.0f);
  EXPECT_EQ(r.yMin(), 2.0f);
  EXPECT_EQ(r.yMax(), 7.0f);
  EXPECT_TRUE(r.center() == Vector2(6, 4.5f));
  EXPECT_TRUE(r.size() == Vector2(10, 5));
  EXPECT_TRUE(r.position() == Vector2(1, 2));
  EXPECT_TRUE(r.min() == Vector2(1, 2));
  EXPECT_TRUE(r.max() == Vector2(11, 7));
}

TEST(RectTest, MinMaxRect) {
  const Rect r = Rect::MinMaxRect(1, 2, 4, 6);
  // The arguments are edges, not a size: width is 4 - 1 = 3 and height is 6 - 2 = 4.
  EXPECT_EQ(r, Rect(1, 2, 3, 4));
}

TEST(RectTest, SettingAnEdgeKeepsTheOpposite) {
  Rect r(0, 0, 10, 10);
  r.SetXMin(4);
  EXPECT_EQ(r, Rect(4, 0, 6, 10));  // xMax stays 10
  r.SetYMax(3);
  EXPECT_EQ(r, Rect(4, 0, 6, 3));
  // Moving the centre keeps the 6 by 3 size, so the minimum corner lands half a size away, at (-3,
  // -1.5).
  r.SetCenter({0, 0});
  EXPECT_EQ(r, Rect(-3, -1.5f, 6, 3));
  // Unlike SetCenter, this resizes: the maximum corner stays at (3, 1.5), so the size grows to 3 +
  // 5 = 8 by 1.5 + 5 = 6.5.
  r.SetMin({-5, -5});
  EXPECT_EQ(r, Rect(-5, -5, 8, 6.5f));
}

TEST(RectTest, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
  const Rect r(0, 0, 10, 5);
  struct Case {
    Vector2 point;
    bool inside;
  };
  const Case cases[] = {
      {{0, 0}, true},  {{5, 2.5f}, true},    {{9.99f, 4.99f}, true}, {{10, 2}, false},
      {{5, 5}, false}, {{-0.01f, 0}, false}, {{0, -0.01f}, false},   {{10, 5}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point;
}

TEST(RectTest, InvertedRectsContainOnlyWithAllowInverse) {
  // Width -10 from x = 10 covers x in (0, 10]: the max edge (x = 0) is now the excluded one.
  const Rect r(10, 0, -10, 5);
  EXPECT_FALSE(r.Contains({5, 2}));
  EXPECT_TRUE(r.Contains({5, 2}, true));
  EXPECT_TRUE(r.Contains({10, 2}, true));
  EXPECT_FALSE(r.Contains({0, 2}, true));
  // Allowing inverse rects leaves an ordinary rect's rule alone: its minimum corner still counts
  // as inside.
  EXPECT_TRUE(Rect(0, 0, 10, 5).Contains({0, 0}, true));
}

TEST(RectTest, OverlapsNeedsSharedArea) {
  const Rect r(0, 0, 10, 5);
  // The shared area is the unit square from (9, 4) to (10, 5).
  EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
  EXPECT_TRUE(r.Overlaps(Rect(2, 1, 1, 1)));    // inside
  EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5)));  // touching edges only
  EXPECT_FALSE(r.Overlaps(Rect(0, 5, 10, 5)));
  EXPECT_FALSE(r.Overlaps(Rect(20, 20, 1, 1)));
  // An inverted rect covering x in [5, 15] overlaps only when allowed.
  const Rect inverted(15, 0, -10, 5);
  EXPECT_FALSE(r.Overlaps(inverted));
  EXPECT_TRUE(r.Overlaps(inverted, true));
}

TEST(RectTest, NormalizedCoordinates) {
  const Rect r(10, 20, 100, 50);
  // (35 - 10) / 100 = 0.25 and (45 - 20) / 50 = 0.5; NormalizedToPoint below runs the same sum
  // backwards.
  EXPECT_TRUE(Rect::PointToNormalized(r, {35, 45}) == Vector2(0.25f, 0.5f));
  EXPECT_TRUE(Rect::PointToNormalized(r, {500, -500}) == Vector2(1, 0));  // clamped
  EXPECT_TRUE(Rect::NormalizedToPoint(r, {0.25f, 0.5f}) == Vector2(35, 45));
}

TEST(RectTest, Formatting) { EXPECT_EQ(Rect(0, 1, 2.5f, 3).ToString(), "(x:0.00, y:1.00, width:2.50, height:3.00)"); }

}  // namespace
}  // namespace engine
