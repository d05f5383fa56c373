#pragma once
// The device's motion sensors, as app code reads them (Sensors::gyroAttitude()) and the
// player and tests set them (Sensors::SetGyroAttitude(q)). Everything lives in SensorState.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/xr/SensorState.h"

namespace engine {

class Sensors {
 public:
  // The whole state, for code that reads or sets several readings.
  static SensorState& state();

  // ---- Gyroscope ----
  static bool supportsGyroscope();
  // Removing the gyroscope also turns it off.
  static void SetGyroscopeSupported(bool supported);
  static bool gyroEnabled();
  // Turning it on does nothing on a device without one.
  static void SetGyroEnabled(bool enabled);
  static Quaternion gyroAttitude();
  static void SetGyroAttitude(const Quaternion& attitude);
  static Vector3 gyroRotationRate();
  static void SetGyroRotationRate(const Vector3& rate);
  static Vector3 gyroGravity();
  static void SetGyroGravity(const Vector3& gravity);
  static Vector3 gyroUserAcceleration();
  static void SetGyroUserAcceleration(const Vector3& acceleration);

  // ---- Accelerometer ----
  static bool supportsAccelerometer();
  static void SetAccelerometerSupported(bool supported);
  static Vector3 acceleration();
  static void SetAcceleration(const Vector3& acceleration);

  // ---- Compass ----
  static bool compassEnabled();
  static void SetCompassEnabled(bool enabled);
  static float compassMagneticHeading();
  static float compassTrueHeading();
  // Degrees, brought into 0..360; the true heading follows the magnetic one.
  static void SetCompassHeading(float heading);
};

}  // namespace engine
