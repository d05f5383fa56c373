#pragma once
// The viewer kit's barrel distortion, which bends each eye's image to suit the lenses. Its
// device configuration is shared; no mesh is built here.

#include "services/viewerkit/StereoDeviceConfig.h"

namespace services {

class BarrelDistortion {
 public:
  BarrelDistortion() = delete;
  static void SetDeviceConfig(const StereoDeviceConfig& config);
  static const StereoDeviceConfig* deviceConfig();
};

}  // namespace services
