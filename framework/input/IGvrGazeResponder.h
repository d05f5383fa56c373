#pragma once
// What a 3D object with a collider implements to react to the gaze reticle (and to
// TouchMouseAsGaze): the gaze entering it, leaving it, and a trigger (click) while on it.

namespace Zentor {

class IGvrGazeResponder {
 public:
  virtual ~IGvrGazeResponder() = default;
  virtual void OnGazeEnter() = 0;
  virtual void OnGazeExit() = 0;
  virtual void OnGazeTrigger() = 0;
};

}  // namespace Zentor
