/*
 * Looks up the framework's VR system anew in each call, so a system that is set up later is picked
 * up without any notice.
 */
#include "monetization/adservice/AdVR.h"

#include "framework/core/ZtApi.h"
#include "framework/vr/VRSystem.h"

namespace Zentor {

bool AdVR::IsVREnabled() {
  VRSystem* vr = ZtApi::VR();
  return vr && vr->IsVREnabled();
}

bool AdVR::IsVRSystem(const std::string& systemName) {
  VRSystem* vr = ZtApi::VR();
  return vr && vr->IsVRSystem(systemName);
}

void AdVR::EnableReticle(bool turnOn) {
  if (VRSystem* vr = ZtApi::VR()) vr->EnableReticle(turnOn);
}

}  // namespace Zentor
