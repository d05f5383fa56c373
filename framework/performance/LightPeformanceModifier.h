#pragma once
// On a light: when its scene starts, switches the light's shadows off unless the measured
// average frame rate reaches `disableShadowBelowFPS` (so always before a check has ended,
// while the average reads -1).

#include "engine/core/Behaviour.h"

namespace Zentor {

class LightPeformanceModifier : public engine::Behaviour {
 public:
  float disableShadowBelowFPS = 10.0f;

  void Start() override;
};

}  // namespace Zentor
