#pragma once
// A navigation step: the direction the user moved in.

#include "engine/eventsystems/BaseEventData.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class MoveDirection { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

class AxisEventData : public BaseEventData {
 public:
  explicit AxisEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

  Vector2 moveVector;
  MoveDirection moveDir = MoveDirection::None;
};

}  // namespace engine
