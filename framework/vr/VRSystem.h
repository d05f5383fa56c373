#pragma once
// The framework's VR service, the component on the framework's "[vr]" child (ZtApi::VR()).
// "SystemInit" chooses one runtime for the process from the build profile's VR kind and the
// device type; every VR question and command of the app is forwarded to it. A switch asked
// for while another runs waits, one end of frame at a time, until the runtime is idle.

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "framework/core/SystemInitRecord.h"
#include "framework/settings/DeviceType.h"
#include "framework/vr/VRCallbacks.h"
#include "framework/vr/VRRuntime.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Zentor {

class Settings;
class VRSystemRuntimeBase;

class VRSystem : public engine::Behaviour {
 public:
  static constexpr const char* VR_NONE = "none";
  static constexpr const char* VR_CARDBOARD = "cardboard";
  static constexpr const char* VR_DAYDREAM = "daydream";
  static constexpr const char* VR_OCULUS = "oculus";
  static constexpr const char* VR_SPLITSSTEREO = "split";
  static constexpr const char* VR_ALPS = "alpsvr";

  VRSystem();
  ~VRSystem() override;

  // Message from the framework object, with its settings object: chooses and initialises the
  // runtime (once; later messages are only recorded).
  void SystemInit(Settings* settings);
  // The runtime for a VR kind on a device type; the "none" runtime for TVs, desktops, consoles,
  // Daydream and kinds it does not know.
  static std::unique_ptr<VRSystemRuntimeBase> CreateRuntime(VRRuntime kind, DeviceType device);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The runtime's name ("none" before one is chosen).
  std::string vrSystem() const;
  // The lower-cased name equals the lower-cased runtime name.
  bool IsVRSystem(const std::string& systemName) const;

  void EnableVR(bool turnOn, VRSucceeded succeeded = {}, VRFailed failed = {});
  bool IsSwitchingMode() const;
  void EnableReticle(bool turnOn);
  bool IsVREnabled() const;
  bool IsVRSupported() const;
  bool IsSystemControllerConnected() const;
  bool IsRequestingExit() const;
  // The build profile's enableVRAtStart.
  bool DidStartInVR() const;

  // The camera of the scene's UniversalVRViewer when there is a viewer, else the main camera
  // (either may be none).
  engine::Camera* GetVRCamera() const;
  // The viewer's transform; none without a viewer.
  engine::Transform* GetHeadTransform() const;

  VRSystemRuntimeBase* runtime() const { return _vrRuntime.get(); }
  // Replaces the runtime (tools and tests: the selection never picks the emulator).
  void UseRuntime(std::unique_ptr<VRSystemRuntimeBase> runtime);
  // Tools and tests: the name reported instead of the runtime's own.
  void SetRuntimeName(std::string name) { nameOverride_ = std::move(name); }

  const SystemInitRecord& systemInit() const { return systemInit_; }

  // Scene data and the player switch stereo with one argument (registered as "EnableVR").
  void SwitchVR(bool turnOn) { EnableVR(turnOn); }

 private:
  engine::Routine DeferredEnableVR(bool turnOn, VRSucceeded succeeded, VRFailed failed);
  void StartRuntime();
  void OnSceneLoaded();

  std::unique_ptr<VRSystemRuntimeBase> _vrRuntime;
  bool _startCalled = false;
  std::optional<std::string> nameOverride_;
  SystemInitRecord systemInit_;
  int sceneLoadedToken_ = 0;
};

}  // namespace Zentor
