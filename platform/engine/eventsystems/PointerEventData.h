#pragma once
// One pointer (the mouse, a finger, or the gaze) as the input module tracks it: where it is,
// what it is over, what it pressed, and the raycasts that found them.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/eventsystems/BaseEventData.h"
#include "engine/eventsystems/RaycastResult.h"
#include "engine/math/Vector2.h"

namespace engine {

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };
  enum class FramePressState { Pressed, Released, PressedAndReleased, NotChanged };

  explicit PointerEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

  int pointerId = -1;
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  InputButton button = InputButton::Left;

  Ref<GameObject> pointerEnter;     // what the pointer is over
  Ref<GameObject> pointerPress;     // what received the press
  Ref<GameObject> rawPointerPress;  // what was under the pointer at the press
  Ref<GameObject> lastPress;
  Ref<GameObject> pointerClick;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;  // the pointer's entered objects, innermost first

  bool eligibleForClick = false;
  int clickCount = 0;
  float clickTime = 0.0f;
  bool useDragThreshold = true;
  bool dragging = false;

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
