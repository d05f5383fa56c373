#pragma once
// The base of override input suppliers: a source that the control-input service asks first.
// The base answers nothing; an exclusive supplier hides every other source while it is active.

#include <string>

namespace Zentor {

class InputSupplier {
 public:
  virtual ~InputSupplier() = default;
  virtual float GetAxis(const std::string& name) { return 0.0f; }
  virtual bool GetButton(const std::string& name) { return false; }
  virtual bool GetButtonUp(const std::string& name) { return false; }
  virtual bool GetButtonDown(const std::string& name) { return false; }
  virtual bool IsActive() { return true; }
  virtual bool IsExclusive() { return false; }
};

}  // namespace Zentor
