/*
 * Compares the last bound value with a configured one and reports the result to the base check.
 * The update methods only store the value and set haveValue; the comparison waits for
 * CheckCondition(), which picks the pair of fields by valueType.
 */
#include "framework/checks/BindingValueCheck.h"

#include "engine/core/Reflect.h"
#include "framework/checks/ValueCompare.h"

namespace Zentor {

// Each update fills only its own field, with no conversion between forms, so valueType has to name
// the form that the binding delivers.
void BindingValueCheck::UpdateIntBindValue(int value) {
  bindInt = value;
  haveValue = true;
}

void BindingValueCheck::UpdateFloatBindValue(float value) {
  bindFloat = value;
  haveValue = true;
}

void BindingValueCheck::UpdateStringBindValue(const std::string& value) {
  bindString = value;
  haveValue = true;
}

void BindingValueCheck::CheckCondition() {
  // Before the first value neither true nor false is reported.
  if (!haveValue) return;
  switch (valueType) {
    // The bound value is the left operand: a bound 5 and a compareInt of 3 are passed as (5, 3).
    case ValueType::IntValue: TriggerActivation(ValueCompare::Numbers(numericType, bindInt, compareInt)); break;
    case ValueType::FloatValue: TriggerActivation(ValueCompare::Numbers(numericType, bindFloat, compareFloat)); break;
    case ValueType::StringValue: TriggerActivation(ValueCompare::Texts(stringType, bindString, compareString)); break;
  }
}

KIVRA_REGISTER_COMPONENT(BindingValueCheck, CheckBase) {
  type.Field("valueType", &BindingValueCheck::valueType)
      .Field("numericType", &BindingValueCheck::numericType)
      .Field("stringType", &BindingValueCheck::stringType)
      .Field("compareInt", &BindingValueCheck::compareInt)
      .Field("compareFloat", &BindingValueCheck::compareFloat)
      .Field("compareString", &BindingValueCheck::compareString)
      .Field("bindInt", &BindingValueCheck::bindInt)
      .Field("bindFloat", &BindingValueCheck::bindFloat)
      .Field("bindString", &BindingValueCheck::bindString)
      .Field("haveValue", &BindingValueCheck::haveValue)
      .Method("UpdateIntBindValue", &BindingValueCheck::UpdateIntBindValue)
      .Method("UpdateFloatBindValue", &BindingValueCheck::UpdateFloatBindValue)
      .Method("UpdateStringBindValue", &BindingValueCheck::UpdateStringBindValue);
}

}  // namespace Zentor
