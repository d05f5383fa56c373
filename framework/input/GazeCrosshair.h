#pragma once
// The gaze reticle: the dot in front of the VR camera that the gaze input module uses as its
// pointer. It moves to the depth of what it points at (keeping its apparent size) and tells 3D
// objects with an IGvrGazeResponder when the gaze enters and leaves them. Without a VR camera
// the physics ray is skipped for that frame.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/eventsystems/RaycastResult.h"
#include "engine/math/Vector3.h"
#include "framework/vr/IVRReticle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Zentor {

class IGvrGazeResponder;

class GazeCrosshair : public engine::Behaviour, public IVRReticle {
 public:
  bool onlyWhenOverUI = false;
  bool depthAlign = true;
  bool depthAlign3D = true;
  float defaultDistance = 4.0f;
  float defaultScale = 0.01f;
  float rayCastObjectDistance = 10.0f;
  engine::Ref<engine::Transform> crosshair;
  bool _enabled = true;
  float _hitDistanceScenery = 0.0f;

  void ShowCrosshair(bool visible);
  bool IsVisible() const;
  bool IsEnabled() const { return _enabled; }
  void EnableCrosshair(bool turnOn) override;
  engine::Vector3 GetCrosshairPosition() const;
  // The responder the physics ray is on; none when it is on nothing.
  IGvrGazeResponder* currentGazeObject() const;

  virtual void OnUpdateOverUI(const engine::RaycastResult& hit);
  virtual void OnGazeEnter(engine::GameObject* target) {}
  virtual void OnGazeExit(engine::GameObject* target) {}
  virtual void OnGazeSelect(engine::GameObject* target) {}
  virtual void OnGazeUpdate(engine::GameObject* target, float percentage) {}

  void Start() override;
  void Update() override;

 private:
  void PlaceAt(float distance);
  void ExitCurrent();

  engine::Ref<engine::Component> _currentGazeObject;
};

}  // namespace Zentor
