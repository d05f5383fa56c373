#pragma once
// A value between minValue and maxValue, optionally whole numbers only. Setting the value
// clamps (and rounds) it and raises onValueChanged(float) when it changes; changing the range
// re-clamps the value the same way. The value read always lies in the current range, so
// scene data may give the value before or after the range.

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/messaging/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;
template <class T>
class TypeBuilder;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
KIVRA_ENUM_NAMES(SliderDirection, {"LeftToRight", SliderDirection::LeftToRight},
                 {"RightToLeft", SliderDirection::RightToLeft}, {"BottomToTop", SliderDirection::BottomToTop},
                 {"TopToBottom", SliderDirection::TopToBottom})

class Slider : public Selectable {
 public:
  using Direction = SliderDirection;

  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  EventListOf<float> onValueChanged;

  float minValue() const { return minValue_; }
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);

  float value() const { return ClampValue(value_); }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }

  // The value as a fraction of the range: 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  static void DescribeType(TypeBuilder<Slider>& type);

 private:
  float ClampValue(float v) const;
  void Set(float input, bool sendCallback);
  // Scene data: kept as given, read back within the range.
  void SetStoredValue(float v);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace engine
