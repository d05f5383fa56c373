#pragma once
// Shows the bound number on its scrollbar: as the handle size when applyValueToSize, else as
// the value. Strings are ignored.

#include <string>

#include "engine/core/Behaviour.h"
#include "framework/bindings/IBindingReceiver.h"

namespace Zentor {

class ScrollbarBindReceiver : public engine::Behaviour, public IBindingReceiver {
 public:
  bool applyValueToSize = false;

  void UpdateIntBindValue(int value) override { Apply(static_cast<float>(value)); }
  void UpdateFloatBindValue(float value) override { Apply(value); }
  void UpdateStringBindValue(const std::string&) override {}

 private:
  void Apply(float value);
};

}  // namespace Zentor
