#pragma once
// Delivers a bound value to a target object: a UI text on the object shows it (an int in
// decimal, a float in its shortest text that reads back as the same float, a string as it is);
// otherwise the object is sent "UpdateIntBindValue", "UpdateFloatBindValue" or
// "UpdateStringBindValue" with the value, no receiver required. No target: nothing.

#include <string>

#include "engine/core/GameObject.h"

namespace Zentor {

class BindingUtil {
 public:
  BindingUtil() = delete;

  static void UpdateBindValue(float value, engine::GameObject* bindWith);
  static void UpdateBindValue(int value, engine::GameObject* bindWith);
  static void UpdateBindValue(const std::string& value, engine::GameObject* bindWith);

  // The float's default text: 2 gives "2", 1.5 gives "1.5", 0.1f gives "0.1".
  static std::string FloatText(float value);
};

}  // namespace Zentor
