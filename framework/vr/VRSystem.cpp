/*
 * Owns one VR runtime and forwards the framework's VR calls to it. SystemInit chooses the runtime
 * from the build profile and device type, and StartRuntime starts it once, from Start or from the
 * first switch, whichever comes earlier. Scene loads are passed on with the new scene's camera. A
 * switch requested while another is running waits in a coroutine until the runtime's flagSwitching
 * clears. Without a runtime the state queries answer false and a switch reports failure.
 */
#include "framework/vr/VRSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/AsciiText.h"
#include "framework/settings/Settings.h"
#include "framework/vr/UniversalVRViewer.h"
#include "framework/vr/VRProfile.h"
#include "framework/vr/VRSystemAlpsVR.h"
#include "framework/vr/VRSystemEngineNative.h"
#include "framework/vr/VRSystemEngineSplitEnhanced.h"
#include "framework/vr/VRSystemRuntimeBase.h"

namespace Zentor {

VRSystem::VRSystem() = default;
VRSystem::~VRSystem() = default;

std::unique_ptr<VRSystemRuntimeBase> VRSystem::CreateRuntime(VRRuntime kind, DeviceType device) {
  // The device type is tested before the kind, so these devices run flat whatever the profile asks
  // for.
  if (device == DeviceType::TV || device == DeviceType::Desktop || device == DeviceType::Console)
    return std::make_unique<VRSystemRuntimeBase>();
  switch (kind) {
    case VRRuntime::None: return std::make_unique<VRSystemRuntimeBase>();
    case VRRuntime::AlpsVR: return std::make_unique<VRSystemAlpsVR>();
    case VRRuntime::Cardboard: return std::make_unique<VRSystemEngineNative>(VR_CARDBOARD);
    case VRRuntime::Oculus: return std::make_unique<VRSystemEngineNative>(VR_OCULUS);
    case VRRuntime::SplitStereo:
    case VRRuntime::SplitStereoAPI16: return std::make_unique<VRSystemEngineSplitEnhanced>();
    case VRRuntime::Daydream: break;
  }
  // Daydream has no runtime on this platform, and unknown kinds have none anywhere: the app
  // runs flat, answered by the "none" runtime.
  engine::Log::Warning("[vr] no runtime for the VR kind " + std::to_string(static_cast<int>(kind)) +
                       "; running without VR");
  return std::make_unique<VRSystemRuntimeBase>();
}

void VRSystem::SystemInit(Settings* settings) {
  // Recorded before the early return, so the settings are stored even when a runtime is already in
  // place; UseRuntime reads them later.
  systemInit_.Record(gameObject(), settings);
  if (_vrRuntime) return;
  const BuildProfile* bp = settings ? settings->BuildProfile() : nullptr;
  _vrRuntime = CreateRuntime(bp ? bp->vr : VRRuntime::None, Settings::GetDeviceType());
  _vrRuntime->Init(this, settings);
  engine::Log::Info("[vr] runtime '" + _vrRuntime->GetName() + "'");
}

void VRSystem::UseRuntime(std::unique_ptr<VRSystemRuntimeBase> runtime) {
  if (!runtime) return;
  // Ends waiting switches before the old runtime is destroyed. Their callbacks are dropped without
  // being called.
  StopAllCoroutines();
  _vrRuntime = std::move(runtime);
  _vrRuntime->Init(this, systemInit_.settings.get());
  // Lets the new runtime be started in its turn. If Start has already run, that happens at the
  // next EnableVR.
  _startCalled = false;
}

void VRSystem::Awake() {
  // The subscription holds a Ref, not a bare pointer, and the handler does nothing once the object
  // is gone.
  engine::Ref<VRSystem> self(this);
  sceneLoadedToken_ =
      engine::Engine::Current().scenes().sceneLoaded.Subscribe([self](engine::Scene*, engine::LoadSceneMode) {
        if (VRSystem* vr = self.get()) vr->OnSceneLoaded();
      });
}

void VRSystem::Start() { StartRuntime(); }

void VRSystem::OnDestroy() {
  // During shutdown there may be no engine left to unsubscribe from.
  if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->scenes().sceneLoaded.Unsubscribe(sceneLoadedToken_);
  StopAllCoroutines();
}

void VRSystem::StartRuntime() {
  // Repeated calls do nothing. Without a runtime the flag stays false, so a runtime that arrives
  // later can still be started.
  if (_startCalled || !_vrRuntime) return;
  _startCalled = true;
  _vrRuntime->Start(GetVRCamera());
}

void VRSystem::OnSceneLoaded() {
  if (_vrRuntime) _vrRuntime->OnSceneChange(GetVRCamera());
}

std::string VRSystem::vrSystem() const {
  // The override wins even when there is no runtime.
  if (nameOverride_) return *nameOverride_;
  return _vrRuntime ? _vrRuntime->GetName() : std::string(VR_NONE);
}

bool VRSystem::IsVRSystem(const std::string& systemName) const {
  // Both sides are lowered, so the case of ASCII letters doesn't matter.
  return engine::AsciiText::ToLower(systemName) == engine::AsciiText::ToLower(vrSystem());
}

void VRSystem::EnableVR(bool turnOn, VRSucceeded succeeded, VRFailed failed) {
  if (!_vrRuntime) {
    if (failed) failed(VRSystemRuntimeBase::kNoVRSystem);
    return;
  }
  // A request during a switch is postponed, not refused, and its callbacks travel with it.
  if (_vrRuntime->flagSwitching) {
    StartCoroutine(DeferredEnableVR(turnOn, std::move(succeeded), std::move(failed)), "DeferredEnableVR");
    return;
  }
  // A request can arrive before this component's Start, and the runtime has to be started before
  // it switches.
  StartRuntime();
  _vrRuntime->EnableVR(turnOn, std::move(succeeded), std::move(failed));
}

engine::Routine VRSystem::DeferredEnableVR(bool turnOn, VRSucceeded succeeded, VRFailed failed) {
  co_await engine::EndOfFrame{};
  while (_vrRuntime && _vrRuntime->flagSwitching) co_await engine::EndOfFrame{};
  // Goes through the full checks again. If two requests were waiting and the first has begun a new
  // switch, the second is postponed once more; if the runtime has gone, failed is told so.
  EnableVR(turnOn, std::move(succeeded), std::move(failed));
}

bool VRSystem::IsSwitchingMode() const { return _vrRuntime && _vrRuntime->flagSwitching; }

void VRSystem::EnableReticle(bool turnOn) {
  if (_vrRuntime) _vrRuntime->EnableReticle(turnOn);
}

bool VRSystem::IsVREnabled() const { return _vrRuntime && _vrRuntime->IsVREnabled(); }
bool VRSystem::IsVRSupported() const { return _vrRuntime && _vrRuntime->IsVRSupported(); }
bool VRSystem::IsSystemControllerConnected() const { return _vrRuntime && _vrRuntime->IsSystemControllerConnected(); }
bool VRSystem::IsRequestingExit() const { return _vrRuntime && _vrRuntime->IsRequestingExit(); }

bool VRSystem::DidStartInVR() const { return VRProfile::Current().enableVRAtStart; }

engine::Camera* VRSystem::GetVRCamera() const {
  // A viewer without a camera gives null here; the main camera is used only when there is no
  // viewer.
  if (UniversalVRViewer* viewer = UniversalVRViewer::instance()) return viewer->GetComponent<engine::Camera>();
  return engine::Camera::main();
}

engine::Transform* VRSystem::GetHeadTransform() const {
  // Unlike GetVRCamera, this has no fallback, so callers must expect null in a scene without a
  // viewer.
  UniversalVRViewer* viewer = UniversalVRViewer::instance();
  return viewer ? viewer->transform() : nullptr;
}

KIVRA_REGISTER_COMPONENT(VRSystem, engine::Behaviour) {
  // Under the name "EnableVR" reflection reaches SwitchVR, not the overload with callbacks.
  type.Method("SystemInit", &VRSystem::SystemInit)
      .Method("vrSystem", &VRSystem::vrSystem)
      .Method("IsVRSystem", &VRSystem::IsVRSystem)
      .Method("EnableVR", &VRSystem::SwitchVR)
      .Method("EnableReticle", &VRSystem::EnableReticle)
      .Method("IsSwitchingMode", &VRSystem::IsSwitchingMode)
      .Method("IsVREnabled", &VRSystem::IsVREnabled)
      .Method("IsVRSupported", &VRSystem::IsVRSupported)
      .Method("IsSystemControllerConnected", &VRSystem::IsSystemControllerConnected)
      .Method("IsRequestingExit", &VRSystem::IsRequestingExit)
      .Method("DidStartInVR", &VRSystem::DidStartInVR);
}

}  // namespace Zentor
