/*
 * Polls axes, buttons, the mouse and touches and turns them into events for the selected object
 * and for whatever lies under the pointer. Process runs once per update in a fixed order: the
 * update event, then pointers, then move, then submit and cancel, where a used update or move
 * event stops the navigation steps after it. ShouldActivateModule relies on UpdateModule having
 * stored the current and previous mouse positions. Held directions repeat through three shared
 * fields: the last move's time, its vector and the count of moves in a row.
 */
#include "engine/eventsystems/StandaloneInputModule.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/eventsystems/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
Vector2 MousePosition() {
  const Vector3 m = Input::mousePosition();
  return Vector2(m.x, m.y);
}
}  // namespace

float StandaloneInputModule::ReadAxisRaw(const std::string& axis) {
  // Asks HasAxis first because GetAxisRaw logs an error for an axis that is not set up; here an
  // empty or unknown name quietly reads as 0.
  return !axis.empty() && Input::HasAxis(axis) ? Input::GetAxisRaw(axis) : 0.0f;
}

bool StandaloneInputModule::ReadButtonDown(const std::string& button) {
  return !button.empty() && Input::HasButton(button) && Input::GetButtonDown(button);
}

void StandaloneInputModule::UpdateModule() {
  lastMousePosition_ = mousePosition_;
  mousePosition_ = MousePosition();
}

bool StandaloneInputModule::ShouldActivateModule() {
  if (!BaseInputModule::ShouldActivateModule()) return false;
  bool should = forceModuleActive;
  should |= ReadButtonDown(submitButton);
  should |= ReadButtonDown(cancelButton);
  should |= !Mathf::Approximately(ReadAxisRaw(horizontalAxis), 0.0f);
  should |= !Mathf::Approximately(ReadAxisRaw(verticalAxis), 0.0f);
  // Compares the positions stored by the last two UpdateModule calls, so even the smallest pointer
  // movement counts.
  should |= (mousePosition_ - lastMousePosition_).sqrMagnitude() > 0.0f;
  should |= Input::GetMouseButtonDown(0);
  should |= Input::touchCount() > 0;
  return should;
}

void StandaloneInputModule::ActivateModule() {
  // Both positions start out equal, so a jump made before activation does not count as movement.
  mousePosition_ = MousePosition();
  lastMousePosition_ = mousePosition_;
  EventSystem* es = eventSystem();
  if (!es) return;
  // An existing selection is kept; firstSelectedGameObject is only the fallback.
  GameObject* toSelect = es->currentSelectedGameObject();
  if (!toSelect) toSelect = es->firstSelectedGameObject.get();
  es->SetSelectedGameObject(toSelect, &GetBaseEventData());
}

void StandaloneInputModule::DeactivateModule() {
  ClearPointerData();
  if (EventSystem* es = eventSystem()) es->SetSelectedGameObject(nullptr, &GetBaseEventData());
}

void StandaloneInputModule::ProcessPointers() {
  // The first finger also drives the mouse position and first button, so handling the mouse as
  // well would act on the same press twice.
  if (!ProcessTouchEvents() && UseMouse()) ProcessMouseEvent();
}

void StandaloneInputModule::Process() {
  bool usedEvent = SendUpdateEventToSelectedObject();
  ProcessPointers();
  EventSystem* es = eventSystem();
  if (es && es->sendNavigationEvents) {
    // Move is tried before submit, and a handler that uses it keeps submit and cancel from being
    // sent in this frame.
    if (!usedEvent) usedEvent |= SendMoveEventToSelectedObject();
    if (!usedEvent) SendSubmitEventToSelectedObject();
  }
}

bool StandaloneInputModule::SendUpdateEventToSelectedObject() {
  EventSystem* es = eventSystem();
  if (!es || !es->currentSelectedGameObject()) return false;
  BaseEventData& data = GetBaseEventData();
  ExecuteEvents::Execute(es->currentSelectedGameObject(), data, ExecuteEvents::updateSelectedHandler);
  return data.used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject() {
  EventSystem* es = eventSystem();
  if (!es || !es->currentSelectedGameObject()) return false;
  BaseEventData& data = GetBaseEventData();
  // The two buttons are tested separately, so a frame in which both go down sends both events with
  // the same data.
  if (ReadButtonDown(submitButton))
    ExecuteEvents::Execute(es->currentSelectedGameObject(), data, ExecuteEvents::submitHandler);
  if (ReadButtonDown(cancelButton))
    ExecuteEvents::Execute(es->currentSelectedGameObject(), data, ExecuteEvents::cancelHandler);
  return data.used();
}

Vector2 StandaloneInputModule::GetRawMoveVector() {
  return Vector2(ReadAxisRaw(horizontalAxis), ReadAxisRaw(verticalAxis));
}

bool StandaloneInputModule::SendMoveEventToSelectedObject() {
  const float now = Time::unscaledTime();
  const Vector2 movement = GetRawMoveVector();
  if (Mathf::Approximately(movement.x, 0.0f) && Mathf::Approximately(movement.y, 0.0f)) {
    // Centring the axes ends the series, so the next press waits only for the rate limit and not
    // for repeatDelay.
    consecutiveMoveCount_ = 0;
    return false;
  }
  // A positive dot product means less than 90 degrees apart: (1,0) then (1,1) gives 1 and
  // continues the series, while (1,0) then (0,1) gives 0 and starts a new one.
  const bool similarDir = Vector2::Dot(movement, lastMoveVector_) > 0.0f;
  // Only the second move of a series waits for repeatDelay; the others obey the rate limit, which
  // a rate of zero or less turns off.
  if (similarDir && consecutiveMoveCount_ == 1) {
    if (now <= prevActionTime_ + repeatDelay) return false;
  } else if (inputActionsPerSecond > 0.0f && now <= prevActionTime_ + 1.0f / inputActionsPerSecond) {
    return false;
  }
  bool moved = false;
  const bool used = SendMoveEvent(movement, moved);
  if (!moved) {
    consecutiveMoveCount_ = 0;
    return false;
  }
  // After a turn the count goes back to 1 below, so the new direction gets its own repeatDelay
  // before repeating.
  if (!similarDir) consecutiveMoveCount_ = 0;
  ++consecutiveMoveCount_;
  prevActionTime_ = now;
  lastMoveVector_ = movement;
  return used;
}

// Reports two things: moved says that a direction was found, the result that a handler used the
// event. The caller needs both, since an unused move still advances the repeat timing.
bool StandaloneInputModule::SendMoveEvent(const Vector2& movement, bool& moved) {
  AxisEventData& axis = GetAxisEventData(movement.x, movement.y, 0.6f);
  moved = axis.moveDir != MoveDirection::None;
  if (!moved) return false;
  if (EventSystem* es = eventSystem())
    ExecuteEvents::Execute(es->currentSelectedGameObject(), axis, ExecuteEvents::moveHandler);
  return axis.used();
}

void StandaloneInputModule::DescribeType(TypeBuilder<StandaloneInputModule>& type) {
  type.Field("horizontalAxis", &StandaloneInputModule::horizontalAxis)
      .Field("verticalAxis", &StandaloneInputModule::verticalAxis)
      .Field("submitButton", &StandaloneInputModule::submitButton)
      .Field("cancelButton", &StandaloneInputModule::cancelButton)
      .Field("inputActionsPerSecond", &StandaloneInputModule::inputActionsPerSecond)
      .Field("repeatDelay", &StandaloneInputModule::repeatDelay)
      .Field("forceModuleActive", &StandaloneInputModule::forceModuleActive);
}

KIVRA_REGISTER_COMPONENT(StandaloneInputModule, engine::PointerInputModule) {
  StandaloneInputModule::DescribeType(type);
}

}  // namespace engine
