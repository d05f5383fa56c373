/*
 * Keeps the GUI's one controller per process in ViewerKitState, as an engine::Ref, and logs the
 * hand-over.
 */
#include "services/viewerkit/StereoViewerGui.h"

#include "engine/core/Engine.h"
#include "services/viewerkit/StereoViewerController.h"
#include "services/viewerkit/ViewerKitCalls.h"
#include "services/viewerkit/ViewerKitState.h"

namespace services {

// A new controller replaces the earlier one; null is logged like any other.
void StereoViewerGui::SetController(StereoViewerController* controller) {
  engine::Static<ViewerKitState>().guiController = engine::Ref<StereoViewerController>(controller);
  ViewerKitCalls::Record("StereoViewerGui.SetController");
}

StereoViewerController* StereoViewerGui::controller() { return engine::Static<ViewerKitState>().guiController.get(); }

}  // namespace services
