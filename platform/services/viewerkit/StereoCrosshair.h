#pragma once
// The viewer kit's crosshair, drawn by each eye camera it sits beside. The device configuration
// is shared by all crosshairs.

#include "engine/core/Behaviour.h"
#include "services/viewerkit/StereoDeviceConfig.h"

namespace services {

class StereoCrosshair : public engine::Behaviour {
 public:
  static void SetDeviceConfig(const StereoDeviceConfig& config);
  static const StereoDeviceConfig* deviceConfig();
};

}  // namespace services
