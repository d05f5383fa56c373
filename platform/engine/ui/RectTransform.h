#pragma once
// The transform of a UI element: a rectangle placed relative to its parent's rectangle.
// The anchors are normalised points of the parent rectangle (min and max corner); with both
// anchors at one point the element has a fixed size (sizeDelta), with them apart it stretches
// by the anchors' spread of the parent's size plus sizeDelta. The pivot is the normalised
// point of the element's own rectangle that its position refers to.
//
// Nothing is laid out: anchoredPosition is kept as given and does not move localPosition.
// Adding a RectTransform to an object replaces its plain transform.

#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  const Vector2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(const Vector2& v) { anchorMin_ = v; }
  const Vector2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(const Vector2& v) { anchorMax_ = v; }
  const Vector2& anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(const Vector2& v) { anchoredPosition_ = v; }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& v) { sizeDelta_ = v; }
  const Vector2& pivot() const { return pivot_; }
  void SetPivot(const Vector2& v) { pivot_ = v; }

  // The lower-left and upper-right corners relative to the anchors; setting one moves that
  // corner and keeps the other where it was.
  Vector2 offsetMin() const;
  void SetOffsetMin(const Vector2& v);
  Vector2 offsetMax() const;
  void SetOffsetMax(const Vector2& v);

  // The rectangle in its own space: (0, 0) is the pivot.
  Rect rect() const;
  // The size of the parent's rectangle, or zero without a RectTransform parent.
  Vector2 parentSize() const;
  // Makes the rectangle that size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the element to one edge of the parent, inset from it, with that size along the edge's axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Corners of the rectangle, clockwise from the lower left: in local space, and in world space.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  void CopyPoseFrom(const Transform& other) override;

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0.0f, 0.0f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
