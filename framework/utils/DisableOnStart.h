#pragma once
// Switches its object off when its scene starts.

#include "engine/core/Behaviour.h"

namespace Zentor {

class DisableOnStart : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace Zentor
