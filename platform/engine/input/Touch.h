#pragma once
// One finger on the screen, as input reports it for the current frame.

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // movement since the previous frame
  float deltaTime = 0.0f;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
