#pragma once
// A component that takes bound values. Values are delivered by message name
// ("UpdateIntBindValue", "UpdateFloatBindValue", "UpdateStringBindValue"), so any component
// that registers methods of these names receives them; this interface only names the three.

#include <string>

namespace Zentor {

class IBindingReceiver {
 public:
  virtual ~IBindingReceiver() = default;
  virtual void UpdateIntBindValue(int value) = 0;
  virtual void UpdateFloatBindValue(float value) = 0;
  virtual void UpdateStringBindValue(const std::string& value) = 0;
};

}  // namespace Zentor
