#pragma once
// The viewer kit's controller: the object that renders the two eye views side by side. It has
// a head object (whose turns it follows), a device configuration, left and right eye cameras,
// the distortion material, the texture the eyes render into and the one the result goes to,
// and a dirty state that its set-up clears. The screen size all controllers share is kept in
// landscape by whoever sets it. Nothing is rendered; the state is what tests read.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderTexture.h"
#include "services/viewerkit/StereoDeviceConfig.h"

namespace services {

class StereoViewerController : public engine::Behaviour {
 public:
  StereoDeviceConfig deviceConfig;
  engine::Ref<engine::GameObject> head;
  engine::Ref<engine::Camera> cameraLeft;
  engine::Ref<engine::Camera> cameraRight;
  engine::Ref<engine::Material> distortionMaterial;
  float screenDpi = 0.0f;
  // Run-time state, not copied.
  engine::Ref<engine::RenderTexture> sourceTexture;
  engine::Ref<engine::RenderTexture> destinationTexture;

  // Keeps the texture the eye cameras render into for the controller's life.
  engine::RenderTexture* AdoptSourceTexture(std::unique_ptr<engine::RenderTexture> texture);

  bool dirty() const { return dirty_; }
  void MarkDirty() { dirty_ = true; }
  void ClearDirty();

  static int screenWidthPix();
  static int screenHeightPix();
  static void SetScreenSize(int widthPix, int heightPix);

 private:
  bool dirty_ = true;
  std::unique_ptr<engine::RenderTexture> ownedSource_;
};

}  // namespace services
