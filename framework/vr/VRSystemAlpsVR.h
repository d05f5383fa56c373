#pragma once
// The runtime over the split-screen stereo viewer kit ("alpsvr"). Stereo on: the VR camera
// gets a kit controller (made from the "ALPSCamera" resource and set up once per camera) and
// itself draws nothing, so that only the kit's eye cameras do; stereo off: the camera gets its
// own clear flags and culling mask back and the controller is switched off. It never fails.
//
// The camera's flat settings are saved only when the camera is not already in the kit's state,
// and are given back only to the camera they were saved from, so switching stereo on again
// (a scene that asks for stereo after a scene change in stereo) never loses them.

#include "engine/core/Ref.h"
#include "engine/rendering/CameraClearFlags.h"
#include "framework/vr/VRSystemRuntimeBase.h"

namespace engine {
class Camera;
}
namespace services {
class StereoViewerController;
}

namespace Zentor {

class VRSystemAlpsVR : public VRSystemRuntimeBase {
 public:
  static constexpr const char* kControllerResource = "ALPSCamera";

  VRSystemAlpsVR();
  ~VRSystemAlpsVR() override;

  void Init(VRSystem* vrSystem, Settings* settings) override;
  void Start(engine::Camera* cam) override;
  void EnableVR(bool turnOn, VRSucceeded succeeded, VRFailed failed) override;
  bool IsVREnabled() const override { return _systemEnabled; }
  bool IsVRSupported() const override { return true; }
  std::string GetName() const override;
  bool IsRequestingExit() const override { return false; }
  void OnSceneChange(engine::Camera* camera) override;

  services::StereoViewerController* controller() const;

 private:
  void OnSetupAlpsVR(engine::Camera* camera);
  services::StereoViewerController* CreateController(engine::Camera* camera);
  void SaveFlatState(engine::Camera* camera);
  void RestoreFlatState(engine::Camera* camera);
  engine::Camera* VRCamera(engine::Camera* fallback) const;

  bool _systemEnabled = false;
  engine::Ref<services::StereoViewerController> _controller;
  engine::CameraClearFlags _ccf = engine::CameraClearFlags::Skybox;
  int _cm = -1;
  engine::Ref<engine::Camera> _savedFrom;  // the camera _ccf and _cm belong to
  engine::Ref<engine::Camera> _kitCamera;  // the camera now drawing nothing for the kit
};

}  // namespace Zentor
