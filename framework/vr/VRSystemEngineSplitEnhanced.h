#pragma once
// The engine's split-screen stereo device ("split") with the framework's head tracking: while
// stereo is on the screen never sleeps and the VR camera turns with the phone, through
// GyroCamera on a device with a gyroscope or NoGyroHeadTracking without one, as the build
// profile allows. Applied after each switch and each scene change.

#include "framework/vr/VRSystemEngineNative.h"

namespace Zentor {

class VRSystemEngineSplitEnhanced : public VRSystemEngineNative {
 public:
  VRSystemEngineSplitEnhanced();

  void Start(engine::Camera* cam) override;
  void EnableVR(bool turnOn, VRSucceeded succeeded, VRFailed failed) override;
  void OnSceneChange(engine::Camera* camera) override;

 private:
  void OnVREnhance(engine::Camera* camera);
};

}  // namespace Zentor
