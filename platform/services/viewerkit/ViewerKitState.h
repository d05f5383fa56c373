#pragma once
// What the viewer kit stand-in keeps per process (engine::Static<ViewerKitState>()): the shared
// settings its classes were handed, the controllers' shared screen size and the call record.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "services/viewerkit/StereoDeviceConfig.h"

namespace services {

class StereoViewerController;

struct ViewerKitState {
  std::vector<std::string> calls;
  std::optional<StereoDeviceConfig> eyeCameraConfig;
  std::optional<StereoDeviceConfig> distortionConfig;
  std::optional<StereoDeviceConfig> crosshairConfig;
  engine::Ref<StereoViewerController> guiController;
  int screenWidthPix = 0;
  int screenHeightPix = 0;
};

}  // namespace services
