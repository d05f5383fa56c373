/*
 * Holds a controller's source texture and dirty state, and gives access to the screen size that
 * controllers share through ViewerKitState. A controller starts dirty, and ClearDirty leaves an
 * entry in the call record, while MarkDirty and SetScreenSize leave none.
 */
#include "services/viewerkit/StereoViewerController.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "services/viewerkit/ViewerKitCalls.h"
#include "services/viewerkit/ViewerKitState.h"

namespace services {

// Ownership stays in ownedSource_, and sourceTexture refers to the same object. Adopting another
// texture destroys the earlier one, so a pointer returned before must not be used afterwards.
engine::RenderTexture* StereoViewerController::AdoptSourceTexture(std::unique_ptr<engine::RenderTexture> texture) {
  ownedSource_ = std::move(texture);
  sourceTexture = engine::Ref<engine::RenderTexture>(ownedSource_.get());
  return ownedSource_.get();
}

void StereoViewerController::ClearDirty() {
  dirty_ = false;
  ViewerKitCalls::Record("StereoViewerController.ClearDirty");
}

// Both sizes are 0 until SetScreenSize has run.
int StereoViewerController::screenWidthPix() { return engine::Static<ViewerKitState>().screenWidthPix; }
int StereoViewerController::screenHeightPix() { return engine::Static<ViewerKitState>().screenHeightPix; }

// Stores the values as given, without swapping them, so the caller must pass them in landscape
// order.
void StereoViewerController::SetScreenSize(int widthPix, int heightPix) {
  auto& s = engine::Static<ViewerKitState>();
  s.screenWidthPix = widthPix;
  s.screenHeightPix = heightPix;
}

KIVRA_REGISTER_COMPONENT(StereoViewerController, engine::Behaviour) {
  type.Field("deviceConfig", &StereoViewerController::deviceConfig)
      .Field("head", &StereoViewerController::head)
      .Field("cameraLeft", &StereoViewerController::cameraLeft)
      .Field("cameraRight", &StereoViewerController::cameraRight)
      .Field("distortionMaterial", &StereoViewerController::distortionMaterial)
      .Field("screenDpi", &StereoViewerController::screenDpi)
      .Field("sourceTexture", &StereoViewerController::sourceTexture)
      .Transient()
      .Field("destinationTexture", &StereoViewerController::destinationTexture)
      .Transient()
      .Method("dirty", &StereoViewerController::dirty)
      .Method("ClearDirty", &StereoViewerController::ClearDirty);
}

}  // namespace services
