/*
 * Declares one single-method interface per UI event, so a component opts in to an event by
 * inheriting its interface and ExecuteEvents finds it with a dynamic_cast. Pointer events carry
 * PointerEventData, moves carry AxisEventData and the rest plain BaseEventData. The record is
 * passed by mutable reference, so handlers of one event share it and see each other's changes.
 */
#pragma once
// The interfaces through which components receive UI events. A component implements those it
// handles; ExecuteEvents delivers each event to the enabled ones of an active object.

namespace engine {

// Forward declarations are enough here, since the interfaces only take references to the records.
class BaseEventData;
class PointerEventData;
class AxisEventData;

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class ISubmitHandler {
 public:
  virtual ~ISubmitHandler() = default;
  virtual void OnSubmit(BaseEventData& eventData) = 0;
};
class ICancelHandler {
 public:
  virtual ~ICancelHandler() = default;
  virtual void OnCancel(BaseEventData& eventData) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect(BaseEventData& eventData) = 0;
};
// ExecuteEvents static_casts the record to AxisEventData unchecked, so a sender must really pass
// one.
class IMoveHandler {
 public:
  virtual ~IMoveHandler() = default;
  virtual void OnMove(AxisEventData& eventData) = 0;
};
class IUpdateSelectedHandler {
 public:
  virtual ~IUpdateSelectedHandler() = default;
  virtual void OnUpdateSelected(BaseEventData& eventData) = 0;
};

}  // namespace engine
