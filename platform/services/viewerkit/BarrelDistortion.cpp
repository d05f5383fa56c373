/*
 * Keeps the distortion's device configuration in the per-process ViewerKitState and logs the
 * hand-over in the call record.
 */
#include "services/viewerkit/BarrelDistortion.h"

#include "engine/core/Engine.h"
#include "services/viewerkit/StereoViewerController.h"
#include "services/viewerkit/ViewerKitCalls.h"
#include "services/viewerkit/ViewerKitState.h"

namespace services {

void BarrelDistortion::SetDeviceConfig(const StereoDeviceConfig& config) {
  engine::Static<ViewerKitState>().distortionConfig = config;
  ViewerKitCalls::Record("BarrelDistortion.SetDeviceConfig");
}

// Null until SetDeviceConfig has run, then a pointer into the shared state, not a copy.
const StereoDeviceConfig* BarrelDistortion::deviceConfig() {
  const auto& c = engine::Static<ViewerKitState>().distortionConfig;
  return c ? &*c : nullptr;
}

}  // namespace services
