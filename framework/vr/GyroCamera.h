#pragma once
// Turns its object with the gyroscope's attitude, mapped into the engine's space: the phone
// lying flat, screen up, looks straight down. With localRotation the parent's turn is added;
// calibrationYAngle (set by CalibrateYAngle) is taken off the yaw. Disables itself at start on
// a device without a gyroscope.

#include "engine/core/Behaviour.h"

namespace Zentor {

class GyroCamera : public engine::Behaviour {
 public:
  bool localRotation = true;
  float initialYAngle = 0.0f;
  float appliedGyroYAngle = 0.0f;
  float calibrationYAngle = 0.0f;

  void Start() override;
  void Update() override;

  // Makes the current gyro yaw count as the yaw the object started with.
  void CalibrateYAngle() { calibrationYAngle = appliedGyroYAngle - initialYAngle; }
};

}  // namespace Zentor
