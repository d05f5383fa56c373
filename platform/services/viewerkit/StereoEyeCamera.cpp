/*
 * Counts and logs the set-up of eye cameras and keeps their common device configuration in
 * ViewerKitState.
 */
#include "services/viewerkit/StereoEyeCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "services/viewerkit/StereoViewerController.h"
#include "services/viewerkit/ViewerKitCalls.h"
#include "services/viewerkit/ViewerKitState.h"

namespace services {

// The count belongs to this component, while the record entry carries the object's name, so the
// left and right cameras can be told apart there.
void StereoEyeCamera::Init() {
  ++initCount_;
  ViewerKitCalls::Record("StereoEyeCamera.Init " + gameObject()->name());
}

void StereoEyeCamera::SetDeviceConfig(const StereoDeviceConfig& config) {
  engine::Static<ViewerKitState>().eyeCameraConfig = config;
  ViewerKitCalls::Record("StereoEyeCamera.SetDeviceConfig");
}

// Null while the optional is empty.
const StereoDeviceConfig* StereoEyeCamera::deviceConfig() {
  const auto& c = engine::Static<ViewerKitState>().eyeCameraConfig;
  return c ? &*c : nullptr;
}

KIVRA_REGISTER_COMPONENT(StereoEyeCamera, engine::Behaviour) {
  type.Field("leftEye", &StereoEyeCamera::leftEye).Method("Init", &StereoEyeCamera::Init);
}

}  // namespace services
