#pragma once
// A scroll view: content moved inside a viewport, horizontally and/or vertically. Nothing is
// laid out, so the scroll position is kept as state: the normalised position, (0, 0) at the
// lower left and (1, 1) at the upper right of the scrollable range, starting at the top left
// (0, 1) where a list's content begins.
//
// Setting a position clamps it to [0, 1], moves the linked scrollbars without notifying them
// and raises onValueChanged with the new position when it changed. A linked scrollbar that
// the user moves scrolls the view.

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/ScrollRectEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;
template <class T>
class TypeBuilder;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
KIVRA_ENUM_NAMES(MovementType, {"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic},
                 {"Clamped", MovementType::Clamped})

enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
KIVRA_ENUM_NAMES(ScrollbarVisibility, {"Permanent", ScrollbarVisibility::Permanent},
                 {"AutoHide", ScrollbarVisibility::AutoHide},
                 {"AutoHideAndExpandViewport", ScrollbarVisibility::AutoHideAndExpandViewport})

class ScrollRect : public Behaviour {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1.0f;
  ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;
  float horizontalScrollbarSpacing = 0.0f;
  float verticalScrollbarSpacing = 0.0f;
  ScrollRectEvent onValueChanged;

  Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
  void SetHorizontalScrollbar(Scrollbar* s);
  Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
  void SetVerticalScrollbar(Scrollbar* s);

  Vector2 normalizedPosition() const { return normalizedPosition_; }
  void SetNormalizedPosition(const Vector2& v);
  float horizontalNormalizedPosition() const { return normalizedPosition_.x; }
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const { return normalizedPosition_.y; }
  void SetVerticalNormalizedPosition(float v);

  // The content's speed in pixels per second; kept as given, nothing moves it headless.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(const Vector2& v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::zero; }

  void OnEnable() override;
  void OnDisable() override;

  static void DescribeType(TypeBuilder<ScrollRect>& type);

 private:
  // Moves along one axis (0 horizontal, 1 vertical); false when the value is not a number.
  bool Move(int axis, float value);
  void Changed(const Vector2& before);
  void SyncScrollbars();
  void Hook();
  void Unhook();
  // Scene data: clamped, without events.
  void SetStoredPosition(const Vector2& v);

  Ref<Scrollbar> horizontalScrollbar_;
  Ref<Scrollbar> verticalScrollbar_;
  Ref<Scrollbar> hookedHorizontal_;
  Ref<Scrollbar> hookedVertical_;
  int horizontalToken_ = 0;
  int verticalToken_ = 0;
  Vector2 normalizedPosition_{0.0f, 1.0f};
  Vector2 velocity_;
};

}  // namespace engine
