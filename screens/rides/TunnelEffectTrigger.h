#pragma once
// When any collider enters the trigger: every object of `activateObjects` shows and every
// object of `deactivateObjects` hides (a tunnel's lights on, the daylight off).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class TunnelEffectTrigger : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> activateObjects;
  std::vector<engine::Ref<engine::GameObject>> deactivateObjects;

  void OnTriggerEnter(engine::Collider* other) override;
};
