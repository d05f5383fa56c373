/*
 * Keeps the number it was last given and clamps it to the range, rounding if asked, each time it
 * is read. Set and the range setters compare value() before and after a change, and raise
 * onValueChanged only if that reading moved. They also store the clamped result, while the
 * reflection setter stores its number raw and raises nothing.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::ClampValue(float v) const {
  float clamped = Mathf::Clamp(v, minValue_, maxValue_);
  if (wholeNumbers_) clamped = Mathf::Round(clamped);
  return clamped;
}

// NaN is dropped. The comparison uses the clamped reading: with range 0 to 1 and a raw stored 5,
// value() is 1, so Set(3) stores 1 and raises no event.
void Slider::Set(float input, bool sendCallback) {
  if (std::isnan(input)) return;
  const float before = value();
  const float next = ClampValue(input);
  // Stored before the event, so a listener that reads value() sees the new number.
  value_ = next;
  if (next == before) return;
  if (sendCallback) onValueChanged.Invoke(next);
}

// No clamping here: with the default range 0 to 1, a 5 that arrives before maxValue 10 stays 5
// instead of being cut to 1.
void Slider::SetStoredValue(float v) {
  if (!std::isnan(v)) value_ = v;
}

void Slider::SetMinValue(float v) {
  if (std::isnan(v) || v == minValue_) return;
  const float before = value();
  minValue_ = v;
  // The clamped reading replaces the stored one, so widening the range later does not bring the
  // old value back. With 0 to 10 and value 2, a minimum of 5 gives 5, and it stays 5 when the
  // minimum returns to 0.
  value_ = value();
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetMaxValue(float v) {
  if (std::isnan(v) || v == maxValue_) return;
  const float before = value();
  maxValue_ = v;
  value_ = value();
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetWholeNumbers(bool v) {
  if (v == wholeNumbers_) return;
  const float before = value();
  wholeNumbers_ = v;
  // Turning whole numbers on makes 0.3 a stored 0; turning them off again leaves 0.
  value_ = value();
  if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // A range of no width has no fraction to compute, so it reads as 0.
  if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value());
}

// Goes through SetValue, so clamping, rounding and the event apply: 0.25 of 10 to 20 sets 12.5,
// before any rounding.
void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(minValue_, maxValue_, v)); }

void Slider::DescribeType(TypeBuilder<Slider>& type) {
  // The range is kept as given; the value read back is clamped to it, whatever the order.
  type.Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Property("value", &Slider::value, &Slider::SetStoredValue)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue)
      .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Method("SetNormalizedValue", &Slider::SetNormalizedValue);
}

KIVRA_REGISTER_COMPONENT(Slider, engine::Selectable) { Slider::DescribeType(type); }

}  // namespace engine
