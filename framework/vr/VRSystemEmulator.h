#pragma once
// A stand-in runtime for flat screens: "stereo" only means the VR camera carries an enabled
// VREmulatorInput (drag and keyboard look). Its name is that of the build profile's VR kind.
// The runtime selection never picks it; tools install it with VRSystem::UseRuntime.

#include "framework/vr/VRSystemRuntimeBase.h"

namespace Zentor {

class VRSystemEmulator : public VRSystemRuntimeBase {
 public:
  static constexpr const char* kInputType = "VREmulatorInput";

  void Init(VRSystem* vrSystem, Settings* settings) override;
  void Start(engine::Camera* cam) override { OnSetupEmulator(cam); }
  void EnableVR(bool turnOn, VRSucceeded succeeded, VRFailed failed) override;
  bool IsVREnabled() const override { return _systemEnabled; }
  bool IsVRSupported() const override { return true; }
  std::string GetName() const override { return GetNameEmulated(); }
  bool IsRequestingExit() const override { return false; }
  void OnSceneChange(engine::Camera* camera) override { OnSetupEmulator(camera); }

 private:
  static std::string GetNameEmulated();
  void OnSetupEmulator(engine::Camera* camera);

  bool _systemEnabled = false;
};

}  // namespace Zentor
