/*
 * Holds a clamped scroll position and keeps it in step with up to two linked scrollbars. A setter
 * clamps through Move, then Changed updates the bars silently and raises the event; a bar the user
 * moves comes in through the listeners Hook adds and takes the same setters. Because the bars are
 * updated without notifying, this does not loop. The view listens to its bars between OnEnable and
 * OnDisable, and bars already hooked must go through Unhook before Hook runs again.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

bool ScrollRect::Move(int axis, float value) {
  // A stored NaN would compare unequal to itself, so Changed would raise the event on every call.
  if (std::isnan(value)) return false;
  normalizedPosition_[axis] = Mathf::Clamp01(value);
  return true;
}

// The bars are moved before the listeners run. Setting (0, 1.5) from (0, 1) clamps back to (0, 1)
// and raises nothing.
void ScrollRect::Changed(const Vector2& before) {
  SyncScrollbars();
  if (normalizedPosition_.x != before.x || normalizedPosition_.y != before.y)
    onValueChanged.Invoke(normalizedPosition_);
}

// Both axes move before the one event. A NaN axis keeps its value: (0.5, NaN) from (0, 1) gives
// (0.5, 1).
void ScrollRect::SetNormalizedPosition(const Vector2& v) {
  const Vector2 before = normalizedPosition_;
  Move(0, v.x);
  Move(1, v.y);
  Changed(before);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  const Vector2 before = normalizedPosition_;
  if (Move(0, v)) Changed(before);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
  const Vector2 before = normalizedPosition_;
  if (Move(1, v)) Changed(before);
}

// The bars are not touched here; OnEnable brings them in line.
void ScrollRect::SetStoredPosition(const Vector2& v) {
  Move(0, v.x);
  Move(1, v.y);
}

void ScrollRect::SyncScrollbars() {
  if (Scrollbar* h = horizontalScrollbar_.get()) h->SetValueWithoutNotify(normalizedPosition_.x);
  if (Scrollbar* v = verticalScrollbar_.get()) v->SetValueWithoutNotify(normalizedPosition_.y);
}

// Hook covers both axes, so both bars are released first; otherwise the vertical one would get a
// second listener. While disabled only the reference is stored.
void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
  Unhook();
  horizontalScrollbar_ = Ref<Scrollbar>(s);
  if (isActiveAndEnabled()) {
    Hook();
    SyncScrollbars();
  }
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
  Unhook();
  verticalScrollbar_ = Ref<Scrollbar>(s);
  if (isActiveAndEnabled()) {
    Hook();
    SyncScrollbars();
  }
}

void ScrollRect::Hook() {
  Ref<ScrollRect> self(this);
  if (Scrollbar* h = horizontalScrollbar_.get()) {
    // Unhook needs the bar that got the listener, and horizontalScrollbar_ may have been replaced
    // by then.
    hookedHorizontal_ = horizontalScrollbar_;
    horizontalToken_ = h->onValueChanged.AddListener(std::function<void(float)>([self](float v) {
      if (ScrollRect* s = self.get()) s->SetHorizontalNormalizedPosition(v);
    }));
  }
  if (Scrollbar* v = verticalScrollbar_.get()) {
    hookedVertical_ = verticalScrollbar_;
    verticalToken_ = v->onValueChanged.AddListener(std::function<void(float)>([self](float value) {
      if (ScrollRect* s = self.get()) s->SetVerticalNormalizedPosition(value);
    }));
  }
}

void ScrollRect::Unhook() {
  if (Scrollbar* h = hookedHorizontal_.get()) h->onValueChanged.RemoveListener(horizontalToken_);
  if (Scrollbar* v = hookedVertical_.get()) v->onValueChanged.RemoveListener(verticalToken_);
  hookedHorizontal_.reset();
  hookedVertical_.reset();
  horizontalToken_ = 0;
  verticalToken_ = 0;
}

void ScrollRect::OnEnable() {
  Hook();
  SyncScrollbars();
}

// The position stays, and the next OnEnable writes it over whatever the bars show.
void ScrollRect::OnDisable() {
  Unhook();
  StopMovement();
}

// The scrollbars are plain fields here, so writing one adds no listener until Hook next runs.
void ScrollRect::DescribeType(TypeBuilder<ScrollRect>& type) {
  type.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar_)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar_)
      .Field("horizontalScrollbarVisibility", &ScrollRect::horizontalScrollbarVisibility)
      .Field("verticalScrollbarVisibility", &ScrollRect::verticalScrollbarVisibility)
      .Field("horizontalScrollbarSpacing", &ScrollRect::horizontalScrollbarSpacing)
      .Field("verticalScrollbarSpacing", &ScrollRect::verticalScrollbarSpacing)
      .Property("normalizedPosition", &ScrollRect::normalizedPosition, &ScrollRect::SetStoredPosition)
      .Property("velocity", &ScrollRect::velocity, &ScrollRect::SetVelocity)
      .Field("onValueChanged", &ScrollRect::onValueChanged)
      .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
      .Method("StopMovement", &ScrollRect::StopMovement);
}

KIVRA_REGISTER_COMPONENT(ScrollRect, engine::Behaviour) { ScrollRect::DescribeType(type); }

}  // namespace engine
