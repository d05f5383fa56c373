#pragma once
// Keeps its object across scene loads once its scene starts.

#include "engine/core/Behaviour.h"

namespace Zentor {

class DontDestroy : public engine::Behaviour {
 public:
  void Start() override;
};

}  // namespace Zentor
