/*
 * Turns mouse and finger input into enter, exit, down, up and click events. Each pointer has a
 * record in pointerData_ that is refreshed every time it is processed with its position, delta and
 * first raycast hit, and ProcessPress, ProcessRelease and ProcessMove then act on it. The press
 * stores the targets and click time that the release and the next press read, so it has to come
 * before the release. The mouse record outlives a release, while a finger's is removed, so each
 * new touch starts afresh.
 */
#include "engine/eventsystems/PointerInputModule.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/eventsystems/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Presses on the same object must be less than this far apart to raise the click count.
constexpr float kDoubleClickSeconds = 0.3f;
}

// The map owns the record, so the pointer handed out stays valid until the record is removed or
// cleared. When none exists and create is false, data is set to null.
bool PointerInputModule::GetPointerData(int id, PointerEventData*& data, bool create) {
  auto it = pointerData_.find(id);
  if (it != pointerData_.end()) {
    data = it->second.get();
    return false;
  }
  if (!create) {
    data = nullptr;
    return false;
  }
  auto fresh = std::make_unique<PointerEventData>(eventSystem());
  fresh->pointerId = id;
  data = fresh.get();
  pointerData_[id] = std::move(fresh);
  return true;
}

// Destroys the record, so references obtained from GetTouchPointerEventData must not be used
// afterwards.
void PointerInputModule::RemovePointerData(int id) { pointerData_.erase(id); }

PointerEventData* PointerInputModule::GetLastPointerEventData(int id) const {
  auto it = pointerData_.find(id);
  return it == pointerData_.end() ? nullptr : it->second.get();
}

bool PointerInputModule::IsPointerOverGameObject(int pointerId) const {
  // -1 is also the mouse's id, but here it asks about all records, fingers included.
  if (pointerId == -1) {
    for (const auto& [id, data] : pointerData_)
      if (data->pointerEnter) return true;
    return false;
  }
  PointerEventData* data = GetLastPointerEventData(pointerId);
  return data && data->pointerEnter;
}

PointerEventData::FramePressState PointerInputModule::StateForMouseButton(int buttonId) {
  const bool pressed = Input::GetMouseButtonDown(buttonId);
  const bool released = Input::GetMouseButtonUp(buttonId);
  // Both can happen within one frame; testing this first keeps the release from being lost behind
  // the press.
  if (pressed && released) return PointerEventData::FramePressState::PressedAndReleased;
  if (pressed) return PointerEventData::FramePressState::Pressed;
  if (released) return PointerEventData::FramePressState::Released;
  return PointerEventData::FramePressState::NotChanged;
}

PointerEventData& PointerInputModule::GetMousePointerEventData(PointerEventData::FramePressState& leftButton) {
  PointerEventData* data = nullptr;
  const bool created = GetPointerData(kMouseLeftId, data, true);
  data->Reset();
  const Vector3 mouse = Input::mousePosition();
  const Vector2 pos(mouse.x, mouse.y);
  // A new record starts at the current position, so its first delta is zero rather than a jump
  // from the default position.
  if (created) data->position = pos;
  // Must precede the position update: moving from (100, 50) to (103, 54) gives a delta of (3, 4).
  data->delta = pos - data->position;
  data->position = pos;
  data->button = PointerEventData::InputButton::Left;
  if (EventSystem* es = eventSystem()) es->RaycastAll(*data, raycastResultCache_);
  data->pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
  // The cache is shared by all pointers. Without an event system nothing refills it, so hits left
  // here would be taken for the next pointer's.
  raycastResultCache_.clear();
  leftButton = StateForMouseButton(0);
  return *data;
}

PointerEventData& PointerInputModule::GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released) {
  PointerEventData* data = nullptr;
  const bool created = GetPointerData(touch.fingerId, data, true);
  data->Reset();
  // A finger without a record counts as pressed whatever its phase, so one first seen in mid-move
  // still gets its press. Pressed and released can both be true for one touch.
  pressed = created || touch.phase == TouchPhase::Began;
  released = touch.phase == TouchPhase::Canceled || touch.phase == TouchPhase::Ended;
  if (created) data->position = touch.position;
  data->delta = pressed ? Vector2::zero : touch.position - data->position;
  data->position = touch.position;
  data->button = PointerEventData::InputButton::Left;
  if (touch.phase == TouchPhase::Canceled) {
    // With no object under a cancelled touch, ProcessRelease still sends up to the pressed object
    // but finds no matching click target.
    data->pointerCurrentRaycast.Clear();
  } else {
    if (EventSystem* es = eventSystem()) es->RaycastAll(*data, raycastResultCache_);
    data->pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
    raycastResultCache_.clear();
  }
  return *data;
}

void PointerInputModule::ProcessMove(PointerEventData& pointerEvent) {
  HandlePointerExitAndEnter(pointerEvent, pointerEvent.pointerCurrentRaycast.gameObject.get());
}

void PointerInputModule::DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent) {
  EventSystem* es = eventSystem();
  if (!es) return;
  // Compares the nearest select handler, not the object hit: pressing a label inside the selected
  // button finds the button and keeps the selection. Pressing empty space finds none and clears
  // it.
  GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
  if (selectHandler != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr, &pointerEvent);
}

void PointerInputModule::ProcessPress(PointerEventData& e) {
  GameObject* currentOverGo = e.pointerCurrentRaycast.gameObject.get();
  e.eligibleForClick = true;
  e.delta = Vector2::zero;
  e.dragging = false;
  e.useDragThreshold = true;
  e.pressPosition = e.position;
  e.pointerPressRaycast = e.pointerCurrentRaycast;
  // Runs before the down event, so an object that selects itself in its down handler is not
  // deselected again.
  DeselectIfSelectionChanged(currentOverGo, e);

  GameObject* newPressed = ExecuteEvents::ExecuteHierarchy(currentOverGo, e, ExecuteEvents::pointerDownHandler);
  // Looked up separately, because the click handler may sit on a different ancestor than the down
  // handler.
  GameObject* newClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
  // With no down handler, the click target counts as pressed, so it gets the up event and its
  // clicks can be counted.
  if (!newPressed) newPressed = newClick;
  const float now = Time::unscaledTime();
  if (newPressed && newPressed == e.lastPress.get()) {
    // Presses at 1.0, 1.2 and 1.6 seconds on one object, each released in between, give counts of
    // 1, 2 and 1, because 0.4 is over the limit.
    e.clickCount = now - e.clickTime < kDoubleClickSeconds ? e.clickCount + 1 : 1;
  } else {
    e.clickCount = 1;
  }
  e.pointerPress = Ref<GameObject>(newPressed);
  e.rawPointerPress = Ref<GameObject>(currentOverGo);
  e.pointerClick = Ref<GameObject>(newClick);
  e.clickTime = now;
}

void PointerInputModule::ProcessRelease(PointerEventData& e) {
  GameObject* currentOverGo = e.pointerCurrentRaycast.gameObject.get();
  // Up goes to the object that was pressed, even if the pointer has since left it.
  ExecuteEvents::Execute(e.pointerPress.get(), e, ExecuteEvents::pointerUpHandler);
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
  // Handlers are compared, not the objects hit, so pressing a button's label and releasing on its
  // icon still clicks.
  if (e.pointerClick && e.pointerClick.get() == clickHandler && e.eligibleForClick)
    ExecuteEvents::Execute(e.pointerClick.get(), e, ExecuteEvents::pointerClickHandler);
  e.eligibleForClick = false;
  if (e.pointerPress) e.lastPress = e.pointerPress;
  e.pointerPress.reset();
  e.rawPointerPress.reset();
  e.pointerClick.reset();
}

void PointerInputModule::ProcessMouseEvent() {
  PointerEventData::FramePressState state;
  PointerEventData& e = GetMousePointerEventData(state);
  using S = PointerEventData::FramePressState;
  // When both happened in one frame the press goes first, as the release needs the targets it
  // stores.
  if (state == S::Pressed || state == S::PressedAndReleased) ProcessPress(e);
  if (state == S::Released || state == S::PressedAndReleased) {
    ProcessRelease(e);
    GameObject* currentOverGo = e.pointerCurrentRaycast.gameObject.get();
    if (currentOverGo != e.pointerEnter.get()) {
      // Leaving to nothing first exits all entered objects, so ancestors shared with the new
      // target get a fresh enter too.
      HandlePointerExitAndEnter(e, nullptr);
      HandlePointerExitAndEnter(e, currentOverGo);
    }
  }
  ProcessMove(e);
}

bool PointerInputModule::ProcessTouchEvents() {
  const int count = Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const Touch touch = Input::GetTouch(i);
    bool pressed = false;
    bool released = false;
    PointerEventData& e = GetTouchPointerEventData(touch, pressed, released);
    GameObject* currentOverGo = e.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
      // Sent ahead of the press, so an object receives enter before down.
      if (e.pointerEnter.get() != currentOverGo) HandlePointerExitAndEnter(e, currentOverGo);
      ProcessPress(e);
    }
    if (released) {
      ProcessRelease(e);
      // A lifted finger is over nothing; the exits must go out while its record still exists, and
      // e is dead after the removal.
      HandlePointerExitAndEnter(e, nullptr);
      RemovePointerData(touch.fingerId);
    } else {
      ProcessMove(e);
    }
  }
  return count > 0;
}

KIVRA_REGISTER_COMPONENT(PointerInputModule, engine::BaseInputModule) {}

}  // namespace engine
