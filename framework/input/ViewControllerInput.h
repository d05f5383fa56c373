#pragma once
// Looks around with the framework's logical axes (a controller or remote): "Vertical" tilts the
// object up (a negative turn about its own x axis), "Horizontal" turns it about its own y axis,
// `speed` degrees per unit and second of frame time; the roll is removed.

#include "engine/core/Behaviour.h"

namespace Zentor {

class ViewControllerInput : public engine::Behaviour {
 public:
  float speed = 10.0f;

  void Update() override;
};

}  // namespace Zentor
