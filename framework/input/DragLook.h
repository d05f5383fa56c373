#pragma once
// Drag to look: while the primary pointer button (a touch counts) is held, turns the object
// about its own negated right vector by the vertical drag and about the world down vector by
// the horizontal drag, panSensitivity degrees per pixel and second of frame time, and removes
// the roll. The frame of the press only records the start point. The base of the look controls.

#include "engine/core/Behaviour.h"

namespace Zentor {

class DragLook : public engine::Behaviour {
 public:
  float panSensitivity = 5.0f;
  bool pressed = false;
  float last_x = 0.0f;
  float last_y = 0.0f;

  void Update() override;

 protected:
  // The drag part of a frame; false in the frame the button is released.
  bool UpdateDrag();
};

// Drag to look in flat mode.
class TouchMouseCamera : public DragLook {};
class CamRotationNonVR : public DragLook {};

}  // namespace Zentor
