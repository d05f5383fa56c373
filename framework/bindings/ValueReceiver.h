#pragma once
// Keeps the last bound value in three forms.

#include <string>

#include "engine/core/Behaviour.h"
#include "framework/bindings/IBindingReceiver.h"

namespace Zentor {

class ValueReceiver : public engine::Behaviour, public IBindingReceiver {
 public:
  float floatVal = 0;
  int intValue = 0;
  std::string stringValue;

  // An int: all three forms. A float: the int truncated toward zero (saturating; NaN gives 0).
  void UpdateIntBindValue(int value) override;
  void UpdateFloatBindValue(float value) override;
  void UpdateStringBindValue(const std::string& value) override { stringValue = value; }
};

}  // namespace Zentor
