#pragma once
// The framework's set-up of a stereo viewer kit controller, in the kit's order: shared device
// configuration, head object and its tracking, landscape screen size, the two eye cameras, the
// distortion material, the render texture they share, the controller's own camera, depths,
// clip planes and clear settings, crosshairs, an audio listener when the scene has none, and
// finally the controller's dirty state cleared.

#include <optional>

#include "engine/math/Color.h"
#include "engine/rendering/CameraClearFlags.h"

namespace services {
class StereoViewerController;
}

namespace Zentor {

class ViewerKitSetup {
 public:
  static constexpr const char* kHeadName = "ALPSHead";
  static constexpr const char* kLeftName = "CameraLeft";
  static constexpr const char* kRightName = "CameraRight";
  static constexpr const char* kDistortionMaterial = "Materials/ALPSDistortion";
  static constexpr int kSourceWidth = 2048;
  static constexpr int kSourceHeight = 1024;
  static constexpr int kSourceDepth = 16;

  // What the eye cameras clear to: the VR camera's own flat settings.
  struct EyeClear {
    engine::CameraClearFlags clearFlags;
    engine::Color backgroundColor;
  };

  ViewerKitSetup() = delete;
  // Without `eyeClear` (no VR camera) the eyes keep their own clear settings.
  static void Run(services::StereoViewerController& controller, std::optional<EyeClear> eyeClear);
};

}  // namespace Zentor
