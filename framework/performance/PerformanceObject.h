#pragma once
// Shows the variant of a scene part that fits the device's performance group: when its scene
// starts it hides the three roots, then shows the current group's root, or switches its own
// object off when the part is not available for that group.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Zentor {

class PerformanceObject : public engine::Behaviour {
 public:
  bool availableHighEnd = true;
  bool availableMedium = true;
  bool availableLowEnd = true;
  engine::Ref<engine::GameObject> rootHighEnd;
  engine::Ref<engine::GameObject> rootMedium;
  engine::Ref<engine::GameObject> rootLowEnd;

  void Start() override;
};

}  // namespace Zentor
