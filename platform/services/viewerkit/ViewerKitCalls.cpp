/*
 * Appends to, exposes and empties the single call list kept in ViewerKitState.
 */
#include "services/viewerkit/ViewerKitCalls.h"

#include "engine/core/Engine.h"
#include "services/viewerkit/StereoViewerController.h"
#include "services/viewerkit/ViewerKitState.h"

namespace services {

void ViewerKitCalls::Record(std::string call) { engine::Static<ViewerKitState>().calls.push_back(std::move(call)); }
// This is the live list, so later calls appear in it and Clear empties it.
const std::vector<std::string>& ViewerKitCalls::All() { return engine::Static<ViewerKitState>().calls; }
void ViewerKitCalls::Clear() { engine::Static<ViewerKitState>().calls.clear(); }

}  // namespace services
