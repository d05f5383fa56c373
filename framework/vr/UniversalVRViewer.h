#pragma once
// The VR viewer on a scene's main camera: the scene's VR camera for the whole framework
// (VRSystem::GetVRCamera), the scene's wish about stereo mode when it starts (startMode), and
// the gaze reticle kept in step with stereo mode. One per scene: the current one is instance().

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "framework/vr/IVRReticle.h"
#include "framework/vr/StartMode.h"

namespace engine {
class Camera;
}

namespace Zentor {

class UniversalVRViewer : public engine::Behaviour {
 public:
  StartMode startMode = StartMode::KeepCurrent;
  bool enableReticleVR = true;
  engine::Ref<IVRReticle> defaultReticle;

  // The current scene's viewer, or none.
  static UniversalVRViewer* instance();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Through ZtApi::VR(), without callbacks.
  void EnableVR(bool turnOn);
  bool IsVREnabled() const;
  // The VR runtime asks to leave VR.
  bool EscapePressed() const;
  // Stereo is on.
  static bool vrMode();

  // The camera on the viewer's object (none when scene data gave it none).
  engine::Camera* GetCamera() const;

 private:
  engine::Routine ApplyStartMode();

  bool _vrEnabled = false;
};

}  // namespace Zentor
