/*
 * Keeps one device configuration for all crosshairs in ViewerKitState, apart from the eye cameras'
 * and the distortion's, and registers the component without reflected fields.
 */
#include "services/viewerkit/StereoCrosshair.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "services/viewerkit/StereoViewerController.h"
#include "services/viewerkit/ViewerKitCalls.h"
#include "services/viewerkit/ViewerKitState.h"

namespace services {

void StereoCrosshair::SetDeviceConfig(const StereoDeviceConfig& config) {
  engine::Static<ViewerKitState>().crosshairConfig = config;
  ViewerKitCalls::Record("StereoCrosshair.SetDeviceConfig");
}

// Null until a configuration was handed over, then a pointer into the shared state.
const StereoDeviceConfig* StereoCrosshair::deviceConfig() {
  const auto& c = engine::Static<ViewerKitState>().crosshairConfig;
  return c ? &*c : nullptr;
}

KIVRA_REGISTER_COMPONENT(StereoCrosshair, engine::Behaviour) {}

}  // namespace services
