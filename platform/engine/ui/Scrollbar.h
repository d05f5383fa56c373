#pragma once
// A handle position in [0, 1] with a handle size in [0, 1]. With two or more steps the value
// snaps to them (numberOfSteps 0 or 1 is continuous). Setting the value raises
// onValueChanged(float) when the snapped value changes.

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/messaging/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;
template <class T>
class TypeBuilder;

enum class ScrollbarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
KIVRA_ENUM_NAMES(ScrollbarDirection, {"LeftToRight", ScrollbarDirection::LeftToRight},
                 {"RightToLeft", ScrollbarDirection::RightToLeft}, {"BottomToTop", ScrollbarDirection::BottomToTop},
                 {"TopToBottom", ScrollbarDirection::TopToBottom})

class Scrollbar : public Selectable {
 public:
  using Direction = ScrollbarDirection;

  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
  Ref<RectTransform> handleRect;
  EventListOf<float> onValueChanged;

  // The stored position snapped to the steps.
  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }

  float size() const { return size_; }
  void SetSize(float v);

  int numberOfSteps() const { return numberOfSteps_; }
  // Negative counts are taken as 0; the value snaps to the new steps, notifying.
  void SetNumberOfSteps(int steps);

  static void DescribeType(TypeBuilder<Scrollbar>& type);

 private:
  void Set(float input, bool sendCallback);

  float value_ = 0.0f;
  float size_ = 0.2f;
  int numberOfSteps_ = 0;
};

}  // namespace engine
