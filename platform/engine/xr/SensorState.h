#pragma once
// The device's motion sensors as the app reads them: gyroscope, accelerometer and compass,
// and which of them the device has. Kept per process (engine::Static<SensorState>()); the
// player and tests set the readings.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct SensorState {
  struct Gyroscope {
    bool enabled = false;  // the app turns it on; stays off on a device without one
    Quaternion attitude;   // the device's orientation
    Vector3 rotationRate;  // radians a second about each axis
    Vector3 gravity{0.0f, -1.0f, 0.0f};
    Vector3 userAcceleration;
    float updateInterval = 1.0f / 60.0f;
  };
  struct Compass {
    bool enabled = false;
    float magneticHeading = 0.0f;  // degrees from magnetic north, 0..360
    float trueHeading = 0.0f;      // degrees from geographic north, 0..360
    float headingAccuracy = 0.0f;
  };

  bool supportsGyroscope = true;
  bool supportsAccelerometer = true;
  Gyroscope gyro;
  Vector3 acceleration{0.0f, -1.0f, 0.0f};  // in g, device lying flat face up
  Compass compass;
};

}  // namespace engine
