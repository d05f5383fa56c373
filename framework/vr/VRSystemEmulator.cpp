/*
 * Imitates stereo on a flat screen by keeping a look-around component enabled on the camera it is
 * given. Start, EnableVR and OnSceneChange lead to OnSetupEmulator, which reads _systemEnabled, so
 * that flag has to be set before the call.
 */
#include "framework/vr/VRSystemEmulator.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/rendering/Camera.h"
#include "framework/vr/VRProfile.h"
#include "framework/vr/VRSystem.h"

namespace Zentor {

void VRSystemEmulator::Init(VRSystem* vrSystem, Settings* settings) {
  VRSystemRuntimeBase::Init(vrSystem, settings);
  _systemEnabled = VRProfile::Current().enableVRAtStart;
}

void VRSystemEmulator::EnableVR(bool turnOn, VRSucceeded succeeded, VRFailed failed) {
  _systemEnabled = turnOn;
  VRSystem* vr = GetVRSystem();
  OnSetupEmulator(vr ? vr->GetVRCamera() : nullptr);
  if (succeeded) succeeded(vr ? vr->GetVRCamera() : nullptr);
}

// Read from the profile on each call; both split kinds give the same name.
std::string VRSystemEmulator::GetNameEmulated() {
  switch (VRProfile::Current().vr) {
    case VRRuntime::Cardboard: return VRSystem::VR_CARDBOARD;
    case VRRuntime::Daydream: return VRSystem::VR_DAYDREAM;
    case VRRuntime::Oculus: return VRSystem::VR_OCULUS;
    case VRRuntime::SplitStereo:
    case VRRuntime::SplitStereoAPI16: return VRSystem::VR_SPLITSSTEREO;
    case VRRuntime::AlpsVR: return VRSystem::VR_ALPS;
    case VRRuntime::None: break;
  }
  return VRSystem::VR_NONE;
}

void VRSystemEmulator::OnSetupEmulator(engine::Camera* camera) {
  if (_systemEnabled) {
    if (!camera) {
      engine::Log::Error(kNoCamera);
      return;
    }
    // The type is found by its registered name, so a build without it still compiles and only logs
    // a warning here.
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(kInputType);
    if (!type) {
      engine::Log::Warning(std::string("[vr] this build has no '") + kInputType + "': the emulator cannot look around");
      return;
    }
    engine::GameObject* go = camera->gameObject();
    engine::Component* input = go->GetComponent(kInputType);
    // A component left from an earlier switch is reused, so repeated switches do not stack a
    // second one.
    if (!input) input = go->AddComponent(*type);
    if (auto* b = dynamic_cast<engine::Behaviour*>(input)) b->SetEnabled(true);
    return;
  }
  // Turning off without a camera is no error: there is nothing to disable.
  if (!camera) return;
  if (auto* b = dynamic_cast<engine::Behaviour*>(camera->gameObject()->GetComponent(kInputType))) b->SetEnabled(false);
}

}  // namespace Zentor
