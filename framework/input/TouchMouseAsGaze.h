#pragma once
// Lets a tap or mouse click act as gaze on 3D objects in flat mode: rays from the main camera
// through the pointer. With gazeSelectOnly only a press triggers the responder under it;
// otherwise the pointer hovers (enter and exit) and a press triggers the current responder.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Zentor {

class IGvrGazeResponder;

class TouchMouseAsGaze : public engine::Behaviour {
 public:
  float rayCastObjectDistance = 10.0f;
  bool gazeSelectOnly = true;

  IGvrGazeResponder* currentGazeObject() const;
  void Update() override;

 private:
  engine::Ref<engine::Component> _currentGazeObject;
};

}  // namespace Zentor
