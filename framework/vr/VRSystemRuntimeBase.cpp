/*
 * Supplies the answers of a runtime without stereo and the reticle lookup that the runtimes share.
 */
#include "framework/vr/VRSystemRuntimeBase.h"

#include "engine/core/GameObject.h"
#include "framework/vr/IVRReticle.h"
#include "framework/vr/VRSystem.h"

namespace Zentor {

// A runtime that overrides this must call it, or GetVRSystem stays null.
void VRSystemRuntimeBase::Init(VRSystem* vrSystem, Settings* settings) { _vrSystem = vrSystem; }

void VRSystemRuntimeBase::EnableVR(bool turnOn, VRSucceeded succeeded, VRFailed failed) {
  if (failed) failed(kNoVRSystem);
}

std::string VRSystemRuntimeBase::GetName() const { return VRSystem::VR_NONE; }

void VRSystemRuntimeBase::EnableDefaultReticle(bool turnOn) {
  if (IVRReticle* reticle = engine::FindObjectOfType<IVRReticle>()) reticle->EnableCrosshair(turnOn);
}

}  // namespace Zentor
