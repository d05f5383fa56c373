/*
 * Stores a raw position and snaps it to the steps only on reading, so a change of step count works
 * from the unrounded value. Position and step changes compare the snapped value before and after,
 * and can notify only on a difference.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Scrollbar::value() const {
  float v = value_;
  // Five steps make four intervals: 0.3 gives round(1.2) / 4 = 0.25. One step would divide by
  // zero.
  if (numberOfSteps_ > 1) {
    const float last = static_cast<float>(numberOfSteps_ - 1);
    v = Mathf::Round(v * last) / last;
  }
  return v;
}

void Scrollbar::Set(float input, bool sendCallback) {
  if (std::isnan(input)) return;
  const float before = value();
  value_ = Mathf::Clamp01(input);
  const float after = value();
  // With five steps, going from 0.3 to 0.35 stores 0.35 but still reads 0.25, so nothing is
  // raised.
  if (after == before) return;
  if (sendCallback) onValueChanged.Invoke(after);
}

void Scrollbar::SetSize(float v) {
  if (!std::isnan(v)) size_ = Mathf::Clamp01(v);
}

void Scrollbar::SetNumberOfSteps(int steps) {
  if (steps < 0) steps = 0;
  if (steps == numberOfSteps_) return;
  const float before = value();
  numberOfSteps_ = steps;
  const float after = value();
  if (after != before) onValueChanged.Invoke(after);
}

// The step count is written directly, past SetNumberOfSteps, so no event is raised; a negative one
// reads as continuous.
void Scrollbar::DescribeType(TypeBuilder<Scrollbar>& type) {
  type.Field("direction", &Scrollbar::direction)
      .Field("handleRect", &Scrollbar::handleRect)
      .Property("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify)
      .Property("size", &Scrollbar::size, &Scrollbar::SetSize)
      .Field("numberOfSteps", &Scrollbar::numberOfSteps_)
      .Field("onValueChanged", &Scrollbar::onValueChanged)
      .Method("SetValue", &Scrollbar::SetValue)
      .Method("SetValueWithoutNotify", &Scrollbar::SetValueWithoutNotify)
      .Method("SetSize", &Scrollbar::SetSize);
}

KIVRA_REGISTER_COMPONENT(Scrollbar, engine::Selectable) { Scrollbar::DescribeType(type); }

}  // namespace engine
