#pragma once
// A default setting value inside the configuration assets: {"name": "...", "value": "..."}.

#include <string>

#include "engine/core/Codec.h"

namespace Zentor {

struct DefaultLocalVariable {
  std::string name;
  std::string value;

  static void Describe(engine::StructBuilder<DefaultLocalVariable>& b) {
    b.Field("name", &DefaultLocalVariable::name).Field("value", &DefaultLocalVariable::value);
  }
};

}  // namespace Zentor
