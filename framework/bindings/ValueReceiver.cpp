/*
 * Stores each bound number as float, int and text together, so that the three forms agree after a
 * numeric update. A string update replaces only the text.
 */
#include "framework/bindings/ValueReceiver.h"

#include "engine/core/Reflect.h"
#include "framework/bindings/BindingUtil.h"
#include "framework/core/SettingsNumber.h"

namespace Zentor {

void ValueReceiver::UpdateIntBindValue(int value) {
  intValue = value;
  floatVal = static_cast<float>(value);
  stringValue = std::to_string(value);
}

void ValueReceiver::UpdateFloatBindValue(float value) {
  floatVal = value;
  // Casting NaN or an out-of-range float to int is undefined in C++, hence the saturating
  // conversion: 2.9 gives 2, -2.9 gives -2.
  intValue = Internal::SettingsNumber::SaturatingInt(value);
  stringValue = BindingUtil::FloatText(value);
}

KIVRA_REGISTER_COMPONENT(ValueReceiver, engine::Behaviour) {
  type.Field("floatVal", &ValueReceiver::floatVal)
      .Field("intValue", &ValueReceiver::intValue)
      .Field("stringValue", &ValueReceiver::stringValue)
      .Method("UpdateIntBindValue", &ValueReceiver::UpdateIntBindValue)
      .Method("UpdateFloatBindValue", &ValueReceiver::UpdateFloatBindValue)
      .Method("UpdateStringBindValue", &ValueReceiver::UpdateStringBindValue);
}

}  // namespace Zentor
