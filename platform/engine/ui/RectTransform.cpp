/*
 * Derives a rectangle from anchors, pivot, position and size delta. Only those five values are
 * stored; the corner offsets and rect() are computed from them on each call, and their setters
 * solve back for the stored values. Sizes depend on the parent's rectangle, so a change to a
 * parent shows up in its stretched children without any update step.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }

// Moves the lower corner and leaves the upper one in place. On one axis with position 10, size 100
// and pivot 0.5 the offsets are -40 and 60; setting the lower to -20 gives size 80 and position
// 20, so the upper is still 60.
void RectTransform::SetOffsetMin(const Vector2& v) {
  Vector2 offset = v - offsetMin();
  sizeDelta_ -= offset;
  anchoredPosition_ += Vector2::Scale(offset, Vector2::one - pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

// The mirror of SetOffsetMin: the size grows by the offset, and the position moves by the pivot's
// share so that the lower corner stays.
void RectTransform::SetOffsetMax(const Vector2& v) {
  Vector2 offset = v - offsetMax();
  sizeDelta_ += offset;
  anchoredPosition_ += Vector2::Scale(offset, pivot_);
}

Vector2 RectTransform::parentSize() const {
  // A parent chain is finite, so the recursion through rect() ends at the first plain transform.
  const auto* p = dynamic_cast<const RectTransform*>(parent());
  return p ? p->rect().size() : Vector2::zero;
}

// The size is the delta plus the parent's span between the anchors: a delta of -20 with anchors 0
// and 1 under a parent of 200 gives 180. The origin is the pivot, so a pivot of 0.5 puts the
// minimum at -90.
Rect RectTransform::rect() const {
  Vector2 size = sizeDelta_ + Vector2::Scale(anchorMax_ - anchorMin_, parentSize());
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  // Solves rect() for the delta: a size of 50 with anchors 0 and 1 under a parent of 200 needs
  // -150.
  sizeDelta_[i] = size - parentSize()[i] * (anchorMax_[i] - anchorMin_[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
  const float anchor = fromEnd ? 1.0f : 0.0f;
  anchorMin_[axis] = anchor;
  anchorMax_[axis] = anchor;
  sizeDelta_[axis] = size;
  // The position is that of the pivot, measured from the anchored edge. Inset 10, size 50 and
  // pivot 0.5 give 35 from the left or bottom, and -35 from the right or top.
  float position = fromEnd ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  anchoredPosition_[axis] = position;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  // Clockwise from the lower left with y upwards; GetWorldCorners keeps this order.
  return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
          Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  Matrix4x4 m = localToWorldMatrix();
  for (auto& c : corners) c = m.MultiplyPoint3x4(c);
  return corners;
}

void RectTransform::CopyPoseFrom(const Transform& other) {
  Transform::CopyPoseFrom(other);
  // A plain transform has no rectangle to copy, so these fields then keep their values.
  if (const auto* r = dynamic_cast<const RectTransform*>(&other)) {
    anchorMin_ = r->anchorMin_;
    anchorMax_ = r->anchorMax_;
    anchoredPosition_ = r->anchoredPosition_;
    sizeDelta_ = r->sizeDelta_;
    pivot_ = r->pivot_;
  }
}

KIVRA_REGISTER_COMPONENT(RectTransform, engine::Transform) {
  // The plain fields first: the corner offsets are derived from them.
  type.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("offsetMin", &RectTransform::offsetMin, &RectTransform::SetOffsetMin)
      .Transient()
      .Property("offsetMax", &RectTransform::offsetMax, &RectTransform::SetOffsetMax)
      .Transient();
}

}  // namespace engine
