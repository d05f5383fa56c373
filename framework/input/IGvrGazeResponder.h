#pragma once
// What a 3D object with a collider implements to react to the gaze reticle (and to
// TouchMouseAsGaze): the gaze entering it, leaving it, and a trigger (click) while on it.

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Zentor {

class IGvrGazeResponder {
 public:
  // The object's first component that is a responder, or none.
  static engine::Component* FindOn(const engine::GameObject* go);

  virtual ~IGvrGazeResponder() = default;
  virtual void OnGazeEnter() = 0;
  virtual void OnGazeExit() = 0;
  virtual void OnGazeTrigger() = 0;
};

}  // namespace Zentor
