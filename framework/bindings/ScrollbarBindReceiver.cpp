/*
 * Passes each bound number on to the scrollbar found on the same object and registers the
 * component's field and update methods by name for reflection.
 */
#include "framework/bindings/ScrollbarBindReceiver.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Scrollbar.h"

namespace Zentor {

void ScrollbarBindReceiver::Apply(float value) {
  // Looked up for each value, so no pointer is kept; without a scrollbar the value is dropped.
  engine::Scrollbar* bar = GetComponent<engine::Scrollbar>();
  if (!bar) return;
  if (applyValueToSize)
    bar->SetSize(value);
  else
    bar->SetValue(value);
}

KIVRA_REGISTER_COMPONENT(ScrollbarBindReceiver, engine::Behaviour) {
  type.Field("applyValueToSize", &ScrollbarBindReceiver::applyValueToSize)
      .Method("UpdateIntBindValue", &ScrollbarBindReceiver::UpdateIntBindValue)
      .Method("UpdateFloatBindValue", &ScrollbarBindReceiver::UpdateFloatBindValue)
      .Method("UpdateStringBindValue", &ScrollbarBindReceiver::UpdateStringBindValue);
}

}  // namespace Zentor
