#pragma once
// Condition check on a bound value: it receives values as a binding receiver and, once one
// has arrived, compares the last one of its value type with a constant.

#include <string>

#include "framework/bindings/IBindingReceiver.h"
#include "framework/checks/CheckBase.h"

namespace Zentor {

class BindingValueCheck : public CheckBase, public IBindingReceiver {
 public:
  ValueType valueType = ValueType::IntValue;
  NumericType numericType = NumericType::Equals;
  StringType stringType = StringType::Equals;
  int compareInt = 0;
  float compareFloat = 0;
  std::string compareString;
  int bindInt = 0;
  float bindFloat = 0;
  std::string bindString;
  bool haveValue = false;

  void UpdateIntBindValue(int value) override;
  void UpdateFloatBindValue(float value) override;
  void UpdateStringBindValue(const std::string& value) override;

  void CheckCondition() override;
};

}  // namespace Zentor
