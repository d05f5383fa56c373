#pragma once
// The base of every VR runtime, and by itself the "none" runtime: no stereo, no support, and
// every switch answered with the failure "No VR system available". The kinds override the
// operations they handle; the reticle is always the scene's first IVRReticle.

#include <string>

#include "framework/vr/VRCallbacks.h"

namespace engine {
class Camera;
}

namespace Zentor {

class Settings;
class VRSystem;

class VRSystemRuntimeBase {
 public:
  static constexpr const char* kNoVRSystem = "No VR system available";
  static constexpr const char* kNoCamera =
      "No Camera found for VR rendering. Do you have a UniversalVRViewer or Camera tagged as MainCamera in your "
      "scene?";

  virtual ~VRSystemRuntimeBase() = default;

  virtual void Init(VRSystem* vrSystem, Settings* settings);
  virtual void Start(engine::Camera* cam) {}
  virtual void EnableVR(bool turnOn, VRSucceeded succeeded, VRFailed failed);
  virtual void EnableReticle(bool turnOn) { EnableDefaultReticle(turnOn); }
  virtual bool IsVREnabled() const { return false; }
  virtual bool IsVRSupported() const { return false; }
  virtual bool IsSystemControllerConnected() const { return false; }
  virtual std::string GetName() const;
  virtual bool IsRequestingExit() const { return false; }
  virtual void OnSceneChange(engine::Camera* camera) {}

  // Set while stereo is being switched on or off; VRSystem defers switches meanwhile.
  bool flagSwitching = false;

 protected:
  // The first IVRReticle among the scene's active objects; nothing when there is none.
  static void EnableDefaultReticle(bool turnOn);
  VRSystem* GetVRSystem() const { return _vrSystem; }

 private:
  VRSystem* _vrSystem = nullptr;  // the owner; it outlives the runtime
};

}  // namespace Zentor
