#pragma once
// An input module for pointers: one event record per mouse button or finger, the raycast under
// each, and the press, release, click, enter and exit events the engine sends for them.

#include <map>
#include <memory>

#include "engine/eventsystems/BaseInputModule.h"
#include "engine/input/Touch.h"

namespace engine {

class PointerInputModule : public BaseInputModule {
 public:
  static constexpr int kMouseLeftId = -1;

  bool IsPointerOverGameObject(int pointerId) const override;
  // The record of a pointer, or none.
  PointerEventData* GetLastPointerEventData(int id) const;

 protected:
  PointerInputModule() = default;

  // The record of a pointer; true when it was created now.
  bool GetPointerData(int id, PointerEventData*& data, bool create);
  void RemovePointerData(int id);
  void ClearPointerData() { pointerData_.clear(); }
  // The mouse's record for this frame, with its raycast; the button's frame state beside it.
  PointerEventData& GetMousePointerEventData(PointerEventData::FramePressState& leftButton);
  PointerEventData& GetTouchPointerEventData(const Touch& touch, bool& pressed, bool& released);
  static PointerEventData::FramePressState StateForMouseButton(int buttonId);

  void ProcessMove(PointerEventData& pointerEvent);
  // A press: down to the pressed object's handler, the click target remembered.
  void ProcessPress(PointerEventData& pointerEvent);
  // A release: up, then a click when it ends on the object it began on.
  void ProcessRelease(PointerEventData& pointerEvent);
  // Clears the selection when the press lands on something that is not the selected object.
  void DeselectIfSelectionChanged(GameObject* currentOverGo, BaseEventData& pointerEvent);
  // The first finger or the mouse: processes presses, releases and movement.
  void ProcessMouseEvent();
  // Every finger; true when there were touches.
  bool ProcessTouchEvents();

 private:
  std::map<int, std::unique_ptr<PointerEventData>> pointerData_;
};

}  // namespace engine
