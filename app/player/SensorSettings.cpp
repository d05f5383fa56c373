/*
 * Reads a JSON section into optional fields and later pushes the filled ones to the engine's
 * sensors. Read picks a reader by key, and the readers share small helpers that check one value,
 * store it and word the error with its full path. The first error stops the reading, and fields
 * stored before it keep their values. Apply looks at nothing but the fields, so Read has to come
 * first, and a sensor value the section left out is not touched.
 */
#include "player/SensorSettings.h"

#include <cmath>
#include <vector>

#include "engine/xr/Sensors.h"

namespace kivra {

namespace {

// Succeeds just for an array of exactly count finite numbers. On failure out may be partly filled,
// so callers use it only after true.
bool Numbers(const engine::Json& j, size_t count, std::vector<float>& out) {
  if (!j.is_array() || j.size() != count) return false;
  out.clear();
  for (const auto& v : j) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    if (!std::isfinite(d)) return false;
    out.push_back(static_cast<float>(d));
  }
  return true;
}

// The target is assigned after all three numbers have passed, so a rejected vector leaves it as it
// was.
bool Vector(const engine::Json& j, const std::string& where, std::optional<engine::Vector3>& out, std::string& error) {
  std::vector<float> f;
  if (!Numbers(j, 3, f)) {
    error = where + " must be 3 numbers [x, y, z]";
    return false;
  }
  out = engine::Vector3(f[0], f[1], f[2]);
  return true;
}

bool Flag(const engine::Json& j, const std::string& where, std::optional<bool>& out, std::string& error) {
  if (!j.is_boolean()) {
    error = where + " must be true or false";
    return false;
  }
  out = j.get<bool>();
  return true;
}

// The range is not limited: 450 or -90 is stored as given.
bool Heading(const engine::Json& j, const std::string& where, std::optional<float>& out, std::string& error) {
  if (!j.is_number() || !std::isfinite(j.get<double>())) {
    error = where + " must be a heading in degrees";
    return false;
  }
  out = static_cast<float>(j.get<double>());
  return true;
}

// Returns false every time, so it can stand as the last choice in the readers' conditional chains
// and fail them with its message.
bool Unknown(const std::string& where, const std::string& key, const char* known, std::string& error) {
  error = where + " has an unknown key '" + key + "' (known: " + known + ")";
  return false;
}

}  // namespace

bool SensorSettings::Read(const engine::Json& section, std::string& error) {
  if (!section.is_object()) {
    error = "sensors must be an object";
    return false;
  }
  for (auto it = section.begin(); it != section.end(); ++it) {
    const std::string& key = it.key();
    // Just the branch of the matching key is evaluated, so one reader runs per entry.
    bool ok = key == "gyroscope"       ? ReadGyroscope(it.value(), error)
              : key == "accelerometer" ? ReadAccelerometer(it.value(), error)
              : key == "compass"       ? ReadCompass(it.value(), error)
                                       : Unknown("sensors", key, "gyroscope, accelerometer, compass", error);
    if (!ok) return false;
  }
  return true;
}

bool SensorSettings::ReadGyroscope(const engine::Json& j, std::string& error) {
  const std::string where = "sensors.gyroscope";
  // A bare boolean is short for {"present": ...}; the other gyroscope fields stay unset.
  if (j.is_boolean()) return Flag(j, where, gyroPresent_, error);
  if (!j.is_object()) {
    error = where + " must be true, false or an object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    // Full path for messages, such as sensors.gyroscope.attitude.
    const std::string at = where + "." + key;
    bool ok = true;
    if (key == "present") {
      ok = Flag(it.value(), at, gyroPresent_, error);
    } else if (key == "enabled") {
      ok = Flag(it.value(), at, gyroEnabled_, error);
    } else if (key == "attitude") {
      std::vector<float> f;
      if (!Numbers(it.value(), 4, f)) {
        error = at + " must be 4 numbers [x, y, z, w]";
        return false;
      }
      attitude_ = engine::Quaternion(f[0], f[1], f[2], f[3]);
    } else if (key == "rotationRate") {
      ok = Vector(it.value(), at, rotationRate_, error);
    } else if (key == "gravity") {
      ok = Vector(it.value(), at, gravity_, error);
    } else if (key == "userAcceleration") {
      ok = Vector(it.value(), at, userAcceleration_, error);
    } else {
      ok = Unknown(where, key, "present, enabled, attitude, rotationRate, gravity, userAcceleration", error);
    }
    if (!ok) return false;
  }
  return true;
}

bool SensorSettings::ReadAccelerometer(const engine::Json& j, std::string& error) {
  const std::string where = "sensors.accelerometer";
  // The type of the value picks the meaning: an array is the acceleration, a boolean is the
  // presence. Each short form fills one field and leaves the other unset.
  if (j.is_array()) return Vector(j, where, acceleration_, error);
  if (j.is_boolean()) return Flag(j, where, accelerometerPresent_, error);
  if (!j.is_object()) {
    error = where + " must be [x, y, z], true, false or an object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    bool ok = key == "present"        ? Flag(it.value(), where + ".present", accelerometerPresent_, error)
              : key == "acceleration" ? Vector(it.value(), where + ".acceleration", acceleration_, error)
                                      : Unknown(where, key, "present, acceleration", error);
    if (!ok) return false;
  }
  return true;
}

bool SensorSettings::ReadCompass(const engine::Json& j, std::string& error) {
  const std::string where = "sensors.compass";
  // A bare number sets the heading alone. The enabled field stays unset, so Apply does not switch
  // the compass on or off for it.
  if (j.is_number()) return Heading(j, where, heading_, error);
  if (!j.is_object()) {
    error = where + " must be a heading in degrees or an object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    bool ok = key == "enabled"   ? Flag(it.value(), where + ".enabled", compassEnabled_, error)
              : key == "heading" ? Heading(it.value(), where + ".heading", heading_, error)
                                 : Unknown(where, key, "enabled, heading", error);
    if (!ok) return false;
  }
  return true;
}

// Each test asks whether the optional holds a value, not what the value is. With "gyroscope":
// false the field holds false, the test passes and SetGyroscopeSupported(false) is called; with no
// such key the call is skipped.
void SensorSettings::Apply() const {
  using engine::Sensors;
  if (gyroPresent_) Sensors::SetGyroscopeSupported(*gyroPresent_);
  if (gyroEnabled_) Sensors::SetGyroEnabled(*gyroEnabled_);
  if (attitude_) Sensors::SetGyroAttitude(*attitude_);
  if (rotationRate_) Sensors::SetGyroRotationRate(*rotationRate_);
  if (gravity_) Sensors::SetGyroGravity(*gravity_);
  if (userAcceleration_) Sensors::SetGyroUserAcceleration(*userAcceleration_);
  if (accelerometerPresent_) Sensors::SetAccelerometerSupported(*accelerometerPresent_);
  if (acceleration_) Sensors::SetAcceleration(*acceleration_);
  if (compassEnabled_) Sensors::SetCompassEnabled(*compassEnabled_);
  if (heading_) Sensors::SetCompassHeading(*heading_);
}

}  // namespace kivra
