#pragma once
// Condition check: a stored preference (int, float or string under `key`; 0, 0 or "" when
// absent or of another type) compared with a constant.

#include <string>

#include "framework/checks/CheckBase.h"

namespace Zentor {

class StoredValueCheck : public CheckBase {
 public:
  ValueType valueType = ValueType::IntValue;
  NumericType numericType = NumericType::Equals;
  StringType stringType = StringType::Equals;
  int compareInt = 0;
  float compareFloat = 0;
  std::string compareString;
  std::string key;
  int bindInt = 0;
  float bindFloat = 0;
  std::string bindString;

  void CheckCondition() override;
};

}  // namespace Zentor
