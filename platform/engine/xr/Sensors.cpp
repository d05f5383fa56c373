/*
 * Reads and writes the motion readings in one shared SensorState, which the accessors fetch
 * through Sensors::state(), so a value set in one place is what the next getter returns. The
 * support and enabled flags do not gate the readings: a getter gives the stored value even while
 * its sensor is off. Only the gyroscope ties its two flags together, and only the compass heading
 * is adjusted before it is stored.
 */
#include "engine/xr/Sensors.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

SensorState& Sensors::state() { return Static<SensorState>(); }

bool Sensors::supportsGyroscope() { return state().supportsGyroscope; }

void Sensors::SetGyroscopeSupported(bool supported) {
  SensorState& s = state();
  s.supportsGyroscope = supported;
  if (!supported) s.gyro.enabled = false;
}

bool Sensors::gyroEnabled() { return state().gyro.enabled; }

void Sensors::SetGyroEnabled(bool enabled) {
  SensorState& s = state();
  // A request without support leaves the flag off and is not remembered, so when support comes
  // back the app has to ask again.
  s.gyro.enabled = enabled && s.supportsGyroscope;
}

Quaternion Sensors::gyroAttitude() { return state().gyro.attitude; }
void Sensors::SetGyroAttitude(const Quaternion& attitude) { state().gyro.attitude = attitude; }
Vector3 Sensors::gyroRotationRate() { return state().gyro.rotationRate; }
void Sensors::SetGyroRotationRate(const Vector3& rate) { state().gyro.rotationRate = rate; }
Vector3 Sensors::gyroGravity() { return state().gyro.gravity; }
void Sensors::SetGyroGravity(const Vector3& gravity) { state().gyro.gravity = gravity; }
Vector3 Sensors::gyroUserAcceleration() { return state().gyro.userAcceleration; }
void Sensors::SetGyroUserAcceleration(const Vector3& acceleration) { state().gyro.userAcceleration = acceleration; }

bool Sensors::supportsAccelerometer() { return state().supportsAccelerometer; }
void Sensors::SetAccelerometerSupported(bool supported) { state().supportsAccelerometer = supported; }
Vector3 Sensors::acceleration() { return state().acceleration; }
void Sensors::SetAcceleration(const Vector3& acceleration) { state().acceleration = acceleration; }

bool Sensors::compassEnabled() { return state().compass.enabled; }
void Sensors::SetCompassEnabled(bool enabled) { state().compass.enabled = enabled; }
float Sensors::compassMagneticHeading() { return state().compass.magneticHeading; }
float Sensors::compassTrueHeading() { return state().compass.trueHeading; }

void Sensors::SetCompassHeading(float heading) {
  // NaN or infinity leaves the old heading in place, since fmod would turn either into NaN.
  if (!std::isfinite(heading)) return;
  float h = std::fmod(heading, 360.0f);
  // fmod keeps the sign of its input: 725 gives 5, but -90 stays -90 and needs the added turn to
  // become 270.
  if (h < 0.0f) h += 360.0f;
  SensorState& s = state();
  s.compass.magneticHeading = h;
  s.compass.trueHeading = h;
}

}  // namespace engine
