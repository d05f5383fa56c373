#pragma once
// Head tracking for the stereo viewer kit on a device without a gyroscope: pitch and roll from
// the raw acceleration each frame, and a turn about the own vertical axis while the phone is
// tilted sideways beyond the dead zone (rotationSpeed degrees a second per unit of tilt past it,
// in game time).

#include "engine/core/Behaviour.h"

namespace Zentor {

class ALPSAccelFallBack : public engine::Behaviour {
 public:
  float rotationSpeed = 120.0f;
  float deadZone = 0.07f;

  void Update() override;
};

}  // namespace Zentor
