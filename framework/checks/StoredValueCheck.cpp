/*
 * Each test reads the preference afresh, keeps it in the bind field of its type and then reports
 * the comparison, so a Continuous check follows later writes to the key. The bind field is set
 * first, so an action already sees the value that led to it.
 */
#include "framework/checks/StoredValueCheck.h"

#include "engine/core/Reflect.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/checks/ValueCompare.h"

namespace Zentor {

void StoredValueCheck::CheckCondition() {
  switch (valueType) {
    case ValueType::IntValue:
      // A missing key reads as 0, so Equals with compareInt 0 is True for it.
      bindInt = engine::PlayerPrefs::GetInt(key, 0);
      TriggerActivation(ValueCompare::Numbers(numericType, bindInt, compareInt));
      break;
    case ValueType::FloatValue:
      bindFloat = engine::PlayerPrefs::GetFloat(key, 0.0f);
      // Equals is exact here, with no tolerance for rounding.
      TriggerActivation(ValueCompare::Numbers(numericType, bindFloat, compareFloat));
      break;
    case ValueType::StringValue:
      bindString = engine::PlayerPrefs::GetString(key, "");
      TriggerActivation(ValueCompare::Texts(stringType, bindString, compareString));
      break;
  }
}

KIVRA_REGISTER_COMPONENT(StoredValueCheck, CheckBase) {
  type.Field("valueType", &StoredValueCheck::valueType)
      .Field("numericType", &StoredValueCheck::numericType)
      .Field("stringType", &StoredValueCheck::stringType)
      .Field("compareInt", &StoredValueCheck::compareInt)
      .Field("compareFloat", &StoredValueCheck::compareFloat)
      .Field("compareString", &StoredValueCheck::compareString)
      .Field("key", &StoredValueCheck::key)
      .Field("bindInt", &StoredValueCheck::bindInt)
      .Field("bindFloat", &StoredValueCheck::bindFloat)
      .Field("bindString", &StoredValueCheck::bindString);
}

}  // namespace Zentor
