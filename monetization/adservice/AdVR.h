#pragma once
// The VR questions the ad service asks, through the framework's VR system (ZtApi::VR): is
// stereo on, which runtime runs, and switching the gaze reticle. Without a VR system stereo
// is off and the reticle is left alone.

#include <string>

namespace Zentor {

class AdVR {
 public:
  AdVR() = delete;

  static bool IsVREnabled();
  static bool IsVRSystem(const std::string& systemName);
  static void EnableReticle(bool turnOn);
};

}  // namespace Zentor
