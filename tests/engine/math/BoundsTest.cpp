/*
 * Exercises an axis-aligned box that is built from a centre and a full size but keeps half-sizes,
 * and the ray that is cast against it. Expected numbers are worked out by hand and mostly compared
 * with a small tolerance through `Near`. Many tests share one constant box spanning -1 to 1 on
 * each axis, and those that change a box work on a copy. The surface counts as part of the box for
 * points, for other boxes and for rays.
 */
#include "engine/math/Bounds.h"
#include "support/NearMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

using kivra::test::Near;

// A box from (-1,-1,-1) to (1,1,1).
const Bounds kUnitBox({0, 0, 0}, {2, 2, 2});

TEST(BoundsTest, CentreExtentsSizeMinMax) {
  // The second argument is the full size: 4 / 2 gives an extent of 2, so x runs from 1 - 2 = -1 to
  // 1 + 2 = 3.
  const Bounds b({1, 2, 3}, {4, 6, 8});
  EXPECT_TRUE(Near(b.extents, {2, 3, 4}));
  EXPECT_TRUE(Near(b.size(), {4, 6, 8}));
  EXPECT_TRUE(Near(b.min(), {-1, -1, -1}));
  EXPECT_TRUE(Near(b.max(), {3, 5, 7}));
}

TEST(BoundsTest, SetMinMaxAndCorners) {
  Bounds b;
  b.SetMinMax({-1, 0, 2}, {3, 4, 6});
  // The centre is the midpoint, (-1 + 3) / 2 = 1 in x, and the extent is half the span, (3 + 1) /
  // 2 = 2.
  EXPECT_TRUE(Near(b.center, {1, 2, 4}));
  EXPECT_TRUE(Near(b.extents, {2, 2, 2}));
  // Moving one corner shifts the centre as well: x becomes (-3 + 3) / 2 = 0.
  b.SetMin({-3, 0, 2});  // max stays (3, 4, 6)
  EXPECT_TRUE(Near(b.center, {0, 2, 4}));
  EXPECT_TRUE(Near(b.max(), {3, 4, 6}));
  b.SetSize({2, 2, 2});
  EXPECT_TRUE(Near(b.extents, {1, 1, 1}));
}

TEST(BoundsTest, ContainsIncludesTheSurface) {
  struct Case {
    Vector3 point;
    bool inside;
  };
  const Case cases[] = {
      {{0, 0, 0}, true},        {{1, 1, 1}, true},       {{-1, -1, -1}, true}, {{1, 0, 0}, true},
      {{1.0001f, 0, 0}, false}, {{0, -1.01f, 0}, false}, {{0, 0, 5}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(kUnitBox.Contains(c.point), c.inside) << c.point;
}

TEST(BoundsTest, IntersectsCountsTouching) {
  EXPECT_TRUE(kUnitBox.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // faces touch at x = 1
  EXPECT_TRUE(kUnitBox.Intersects(Bounds({2, 2, 2}, {2, 2, 2})));  // corners touch
  // This box starts at x = 2.01 - 1 = 1.01, a gap of 0.01 from the face at 1.
  EXPECT_FALSE(kUnitBox.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
  // The surfaces don't cross when one box lies within the other, yet it counts as an overlap from
  // either side.
  EXPECT_TRUE(kUnitBox.Intersects(Bounds({0, 0, 0}, {0.5f, 0.5f, 0.5f})));  // inside
  EXPECT_TRUE(Bounds({0, 0, 0}, {0.5f, 0.5f, 0.5f}).Intersects(kUnitBox));
  EXPECT_FALSE(kUnitBox.Intersects(Bounds({0, 5, 0}, {2, 2, 2})));
}

TEST(BoundsTest, EncapsulateGrowsJustEnough) {
  Bounds b = kUnitBox;
  b.Encapsulate(Vector3(3, 0, 0));
  // min (-1,-1,-1), max (3,1,1): centre (1,0,0), extents (2,1,1).
  EXPECT_TRUE(Near(b.center, {1, 0, 0}));
  EXPECT_TRUE(Near(b.extents, {2, 1, 1}));
  b.Encapsulate(Vector3(0, 0, 0));  // already inside: unchanged
  EXPECT_TRUE(Near(b.extents, {2, 1, 1}));

  Bounds c = kUnitBox;
  c.Encapsulate(Bounds({0, -4, 0}, {1, 2, 1}));  // spans y in [-5, -3]
  EXPECT_TRUE(Near(c.min(), {-1, -5, -1}));
  EXPECT_TRUE(Near(c.max(), {1, 1, 1}));
}

TEST(BoundsTest, ExpandGrowsTheSize) {
  Bounds b = kUnitBox;
  // The amount is added to the full size, so each face moves out by half of it.
  b.Expand(2);
  EXPECT_TRUE(Near(b.size(), {4, 4, 4}));
  // Negative amounts shrink an axis: z goes from 4 to 2 while x grows to 6.
  b.Expand(Vector3(2, 0, -2));
  EXPECT_TRUE(Near(b.size(), {6, 4, 2}));
  EXPECT_TRUE(Near(b.center, {0, 0, 0}));
}

TEST(BoundsTest, ClosestPointAndSqrDistance) {
  // Each axis is clamped by itself: 5 becomes 1, 0.5 stays and -3 becomes -1. A point inside comes
  // back unchanged.
  EXPECT_TRUE(Near(kUnitBox.ClosestPoint({5, 0.5f, -3}), {1, 0.5f, -1}));
  EXPECT_TRUE(Near(kUnitBox.ClosestPoint({0.2f, 0.3f, 0.4f}), {0.2f, 0.3f, 0.4f}));
  EXPECT_FLOAT_EQ(kUnitBox.SqrDistance({3, 0, 0}), 4.0f);
  EXPECT_FLOAT_EQ(kUnitBox.SqrDistance({2, 2, 1}), 2.0f);  // 1^2 + 1^2 + 0
  EXPECT_FLOAT_EQ(kUnitBox.SqrDistance({0.5f, 0, 0}), 0.0f);
}

TEST(BoundsTest, IntersectRay) {
  struct Case {
    Vector3 origin, direction;
    bool hit;
    float distance;
  };
  const Case cases[] = {
      {{-5, 0, 0}, {1, 0, 0}, true, 4.0f},
      {{0, 0, 7}, {0, 0, -3}, true, 6.0f},  // direction need not be unit: the ray normalises it
      {{-5, 2, 0}, {1, 0, 0}, false, 0.0f},
      {{-5, 0, 0}, {-1, 0, 0}, false, 0.0f},  // pointing away
      // Diagonal into the edge at (-1,-1,0): 2 * sqrt 2 away.
      {{-3, -3, 0}, {1, 1, 0}, true, 2.8284271f},
      // Parallel to a face: outside the slab misses, on the face grazes (edges count).
      {{-5, 1.5f, 0}, {1, 0, 0}, false, 0.0f},
      {{-5, 1, 0}, {1, 0, 0}, true, 4.0f},
      // Starting inside: the entry point is behind, so the distance is negative.
      {{0, 0, 0}, {1, 0, 0}, true, -1.0f},
      {{0.5f, 0, 0}, {1, 0, 0}, true, -1.5f},
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a miss has to write 0 and cannot just leave the
    // variable alone.
    float distance = 123.0f;
    EXPECT_EQ(kUnitBox.IntersectRay(Ray(c.origin, c.direction), distance), c.hit) << c.origin << " " << c.direction;
    EXPECT_NEAR(distance, c.distance, 1e-5f) << c.origin << " " << c.direction;
    EXPECT_EQ(kUnitBox.IntersectRay(Ray(c.origin, c.direction)), c.hit);
  }
  // A ray without a direction hits only when it starts inside.
  float distance = 1.0f;
  EXPECT_TRUE(kUnitBox.IntersectRay(Ray({0, 0, 0}, Vector3::zero), distance));
  EXPECT_EQ(distance, 0.0f);
  EXPECT_FALSE(kUnitBox.IntersectRay(Ray({4, 0, 0}, Vector3::zero)));
}

TEST(BoundsTest, RayNormalisesItsDirection) {
  const Ray ray({1, 2, 3}, {0, 0, 5});
  EXPECT_TRUE(Near(ray.direction, {0, 0, 1}));
  EXPECT_TRUE(Near(ray.GetPoint(3), {1, 2, 6}));
  // The direction has length 5 and is scaled to (0.6, 0.8, 0), so the argument of GetPoint is a
  // true distance.
  EXPECT_TRUE(Near(Ray({0, 0, 0}, {3, 4, 0}).GetPoint(10), {6, 8, 0}));
}

TEST(BoundsTest, EqualityAndFormatting) {
  // Equality allows for rounding: a size off by 0.00001 still matches, one off by 0.1 does not.
  EXPECT_TRUE(kUnitBox == Bounds({0, 0, 0}, {2, 2, 2.00001f}));
  EXPECT_FALSE(kUnitBox == Bounds({0, 0, 0}, {2, 2, 2.1f}));
  // The text shows the extents, not the size given to the constructor, so 1 prints as 0.50.
  EXPECT_EQ(Bounds({0, 0, 0}, {1, 1, 1}).ToString(), "Center: (0.00, 0.00, 0.00), Extents: (0.50, 0.50, 0.50)");
}

}  // namespace
}  // namespace engine
