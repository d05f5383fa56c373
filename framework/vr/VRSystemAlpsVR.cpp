/*
 * Switches a camera between drawing the scene flat and handing the drawing to a split-screen
 * controller. Start, EnableVR and OnSceneChange each settle their own state and then call
 * OnSetupAlpsVR, which brings camera and controller into line with _systemEnabled. On the way into
 * stereo the camera's flags and mask are saved before they are blanked; on the way out they are
 * written back. _savedFrom and _kitCamera tell whose values are held and whether that camera is
 * blanked at the moment.
 */
#include "framework/vr/VRSystemAlpsVR.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/resources/ResourcesLoad.h"
#include "framework/vr/VRProfile.h"
#include "framework/vr/VRSystem.h"
#include "framework/vr/ViewerKitSetup.h"
#include "services/viewerkit/StereoViewerController.h"

namespace Zentor {

VRSystemAlpsVR::VRSystemAlpsVR() = default;
VRSystemAlpsVR::~VRSystemAlpsVR() = default;

void VRSystemAlpsVR::Init(VRSystem* vrSystem, Settings* settings) {
  VRSystemRuntimeBase::Init(vrSystem, settings);
  // Only records the wish; camera and controller stay untouched until OnSetupAlpsVR next runs.
  _systemEnabled = VRProfile::Current().enableVRAtStart;
}

std::string VRSystemAlpsVR::GetName() const { return VRSystem::VR_ALPS; }

services::StereoViewerController* VRSystemAlpsVR::controller() const { return _controller.get(); }

engine::Camera* VRSystemAlpsVR::VRCamera(engine::Camera* fallback) const {
  VRSystem* vr = GetVRSystem();
  return vr ? vr->GetVRCamera() : fallback;
}

void VRSystemAlpsVR::Start(engine::Camera* cam) {
  if (cam) {
    cam->allowMSAA = false;
    SaveFlatState(cam);
  }
  OnSetupAlpsVR(cam);
}

void VRSystemAlpsVR::EnableVR(bool turnOn, VRSucceeded succeeded, VRFailed failed) {
  _systemEnabled = turnOn;
  OnSetupAlpsVR(VRCamera(nullptr));
  if (succeeded) succeeded(VRCamera(nullptr));
}

void VRSystemAlpsVR::OnSceneChange(engine::Camera* camera) {
  // Inactive ones count: a controller switched off in flat mode is still the scene's.
  _controller =
      engine::Ref<services::StereoViewerController>(engine::FindObjectOfType<services::StereoViewerController>(true));
  OnSetupAlpsVR(camera);
}

// A blanked camera reads mask 0 and flags Nothing. With a mask of -1, the first switch saves -1
// and writes 0; a second switch while stereo is on would save that 0 without the _kitCamera check,
// and the camera would stay empty after stereo.
void VRSystemAlpsVR::SaveFlatState(engine::Camera* camera) {
  if (_kitCamera.get() == camera) return;  // it draws nothing for the kit: what was saved stays
  _ccf = camera->clearFlags;
  _cm = camera->cullingMask;
  _savedFrom = engine::Ref<engine::Camera>(camera);
}

void VRSystemAlpsVR::RestoreFlatState(engine::Camera* camera) {
  if (_savedFrom.get() != camera) return;  // nothing of this camera was saved
  camera->cullingMask = _cm;
  camera->clearFlags = _ccf;
  // Forgetting the kit camera lets the next switch to stereo save fresh values.
  if (_kitCamera.get() == camera) _kitCamera.reset();
}

services::StereoViewerController* VRSystemAlpsVR::CreateController(engine::Camera* camera) {
  engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(kControllerResource);
  if (!prefab) {
    engine::Log::Error(std::string("[vr] the resource '") + kControllerResource + "' is missing: stereo stays flat");
    return nullptr;
  }
  engine::GameObject* root = engine::Instantiate(prefab, camera->gameObject());
  auto* controller = root ? root->GetComponentInChildren<services::StereoViewerController>(true) : nullptr;
  if (!controller) {
    engine::Log::Error(std::string("[vr] the resource '") + kControllerResource +
                       "' has no stereo viewer controller: stereo stays flat");
    if (root) engine::Destroy(root);
    return nullptr;
  }
  // With the head set here, ViewerKitSetup::Run makes no head of its own and reads the clip planes
  // from this camera's object.
  controller->head = engine::Ref<engine::GameObject>(camera->gameObject());
  root->transform()->SetLocalPosition(engine::Vector3::zero);

  // The eyes clear as the VR camera does in flat mode.
  std::optional<ViewerKitSetup::EyeClear> eyeClear;
  if (engine::Camera* vrCamera = VRCamera(camera)) {
    // After a scene change the controller may be gone while the camera is still blanked; its live
    // flags are then Nothing, so the saved ones are passed to the eyes.
    const bool saved = _savedFrom.get() == vrCamera && _kitCamera.get() == vrCamera;
    eyeClear = ViewerKitSetup::EyeClear{saved ? _ccf : vrCamera->clearFlags, vrCamera->backgroundColor};
  }
  ViewerKitSetup::Run(*controller, eyeClear);
  // Stays off until OnSetupAlpsVR has blanked the VR camera and turns it on.
  controller->gameObject()->SetActive(false);
  return controller;
}

void VRSystemAlpsVR::OnSetupAlpsVR(engine::Camera* camera) {
  if (!_systemEnabled) {
    if (camera) RestoreFlatState(camera);
    if (services::StereoViewerController* c = _controller.get()) c->gameObject()->SetActive(false);
    return;
  }
  if (!camera) {
    engine::Log::Error(kNoCamera);
    return;
  }
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
  if (!_controller) {
    _controller = engine::Ref<services::StereoViewerController>(CreateController(camera));
    // Without a controller nothing would draw: the camera keeps drawing itself.
    if (!_controller) return;
  }
  if (engine::Camera* vrCamera = VRCamera(camera)) {
    vrCamera->allowMSAA = false;
    SaveFlatState(vrCamera);
    vrCamera->cullingMask = 0;
    vrCamera->clearFlags = engine::CameraClearFlags::Nothing;
    _kitCamera = engine::Ref<engine::Camera>(vrCamera);
  }
  _controller->gameObject()->SetActive(true);
}

}  // namespace Zentor
