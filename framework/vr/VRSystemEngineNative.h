#pragma once
// The runtime over the engine's own XR device switch ("cardboard", "oculus"). A switch is a
// routine on the VR service's object that counts frames: switching on loads the named device
// the first time (waiting at most 10 s of real time for it), sets the enabled flag and checks
// it one frame later; switching off clears the flag, unloads the device and checks two frames
// later. flagSwitching is set from the start of a real switch until its result is known and
// cleared before either callback runs.

#include <string>

#include "engine/routines/Routine.h"
#include "framework/vr/VRSystemRuntimeBase.h"

namespace Zentor {

class VRSystemEngineNative : public VRSystemRuntimeBase {
 public:
  // How long a switch waits for the engine to report the device loaded.
  static constexpr double kLoadTimeoutSeconds = 10.0;

  explicit VRSystemEngineNative(std::string nameID) : _nameID(std::move(nameID)) {}

  void EnableVR(bool turnOn, VRSucceeded succeeded, VRFailed failed) override;
  bool IsVREnabled() const override;
  bool IsVRSupported() const override { return true; }
  std::string GetName() const override { return _nameID; }
  bool IsRequestingExit() const override { return false; }

  bool isDeviceLoaded() const { return _isDeviceLoaded; }

 protected:
  std::string _nameID;
  bool _isDeviceLoaded = false;

 private:
  engine::Routine Switch(bool turnOn, VRSucceeded succeeded, VRFailed failed);
};

}  // namespace Zentor
