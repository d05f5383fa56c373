#pragma once
// The "sensors" section of the services file, checked before the run and applied to the
// device's sensors once the engine runs:
//
//   {"sensors": {"gyroscope": {"present": true, "enabled": false, "attitude": [x, y, z, w],
//                              "rotationRate": [x, y, z], "gravity": [x, y, z],
//                              "userAcceleration": [x, y, z]},
//                "accelerometer": [x, y, z],       // or {"present": true, "acceleration": [x, y, z]}
//                "compass": 90}}                    // or {"enabled": true, "heading": 90}
//
// "gyroscope": false says the device has none. Unknown keys are errors, to catch typos.

#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace kivra {

class SensorSettings {
 public:
  // False with a message ("sensors.gyroscope.attitude must be ...") for a malformed section.
  bool Read(const engine::Json& section, std::string& error);
  // Sets what the section gave on the running engine's sensors.
  void Apply() const;

 private:
  bool ReadGyroscope(const engine::Json& j, std::string& error);
  bool ReadAccelerometer(const engine::Json& j, std::string& error);
  bool ReadCompass(const engine::Json& j, std::string& error);

  std::optional<bool> gyroPresent_;
  std::optional<bool> gyroEnabled_;
  std::optional<engine::Quaternion> attitude_;
  std::optional<engine::Vector3> rotationRate_;
  std::optional<engine::Vector3> gravity_;
  std::optional<engine::Vector3> userAcceleration_;
  std::optional<bool> accelerometerPresent_;
  std::optional<engine::Vector3> acceleration_;
  std::optional<bool> compassEnabled_;
  std::optional<float> heading_;
};

}  // namespace kivra
