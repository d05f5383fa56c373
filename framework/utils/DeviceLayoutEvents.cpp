/*
 * Start asks the installed query once and, if it reports a notch, raises the event before
 * adjusting the two rectangles. The query is held in engine-wide static state, so it must be
 * installed before Start runs to have an effect on that component.
 */
#include "framework/utils/DeviceLayoutEvents.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace Zentor {

namespace {
struct NotchQuery {
  std::function<bool()> query;
};
}  // namespace

bool DeviceLayoutEvents::HasNotch() {
  const auto& q = engine::Static<NotchQuery>().query;
  return q && q();
}

void DeviceLayoutEvents::SetNotchQuery(std::function<bool()> query) {
  engine::Static<NotchQuery>().query = std::move(query);
}

void DeviceLayoutEvents::Start() {
  if (!HasNotch()) return;
  OnNotchDetected.Invoke();
  // A NaN or infinite setting would spoil the layout, so it becomes 0: the content stays put and
  // the filler gets no width.
  const float shift = std::isfinite(notchSizeShift) ? notchSizeShift : 0.0f;
  if (engine::RectTransform* area = notchContentArea.get()) {
    engine::Vector2 position = area->anchoredPosition();
    // With a centred pivot (0.5) and a shift of 50, the centre moves 25 right and the width
    // shrinks by 50, so the left edge moves in by 50 and the right edge stays.
    position.x += shift * area->pivot().x;
    area->SetAnchoredPosition(position);
    engine::Vector2 size = area->sizeDelta();
    size.x -= shift;
    area->SetSizeDelta(size);
  }
  if (engine::RectTransform* filler = notchFiller.get())
    filler->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, shift);
}

KIVRA_REGISTER_COMPONENT(DeviceLayoutEvents, engine::Behaviour) {
  type.Field("OnNotchDetected", &DeviceLayoutEvents::OnNotchDetected)
      .Field("notchContentArea", &DeviceLayoutEvents::notchContentArea)
      .Field("notchFiller", &DeviceLayoutEvents::notchFiller)
      .Field("notchSizeShift", &DeviceLayoutEvents::notchSizeShift);
}

}  // namespace Zentor
