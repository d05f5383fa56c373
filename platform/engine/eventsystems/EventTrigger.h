/*
 * Implements the handler interfaces itself, so ExecuteEvents finds the trigger like any other
 * component, and turns each callback into a search of the entries for the matching id. The event
 * data stops here: Run receives the id alone, so the configured calls cannot read the pointer or
 * axis values from it.
 */
#pragma once
// Scene-configured reactions to UI events: each entry names an event and the calls to make
// when the object receives it (as the engine's event trigger component).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"
#include "engine/eventsystems/EventHandlers.h"
#include "engine/messaging/EventList.h"

namespace engine {

template <class T>
class TypeBuilder;

// The values are set explicitly and have gaps, for example from PointerClick at 4 to Select at 9,
// so position in the list does not give the number.
enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Select = 9,
  Deselect = 10,
  Move = 11,
  UpdateSelected = 12,
  Submit = 15,
  Cancel = 16,
};
// This name table is written by hand; a new enumerator needs its pair here too.
KIVRA_ENUM_NAMES(EventTriggerType, {"PointerEnter", EventTriggerType::PointerEnter},
                 {"PointerExit", EventTriggerType::PointerExit}, {"PointerDown", EventTriggerType::PointerDown},
                 {"PointerUp", EventTriggerType::PointerUp}, {"PointerClick", EventTriggerType::PointerClick},
                 {"Select", EventTriggerType::Select}, {"Deselect", EventTriggerType::Deselect},
                 {"Move", EventTriggerType::Move}, {"UpdateSelected", EventTriggerType::UpdateSelected},
                 {"Submit", EventTriggerType::Submit}, {"Cancel", EventTriggerType::Cancel})

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
 public:
  struct Entry {
    // An entry whose event is not set reacts to clicks.
    EventTriggerType eventID = EventTriggerType::PointerClick;
    EventList callback;

    static void Describe(StructBuilder<Entry>& b) {
      b.Field("eventID", &Entry::eventID).Field("callback", &Entry::callback);
    }
  };

  // Several entries may name the same event; Run invokes them in list order.
  std::vector<Entry> triggers;

  // The interfaces are implemented whatever the entries hold, so an enabled trigger on an active
  // object counts as a handler even for events it has no entry for. ExecuteHierarchy and
  // GetEventHandler then stop at this object instead of going on to its parent.
  void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter); }
  void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit); }
  void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown); }
  void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp); }
  void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick); }
  void OnSelect(BaseEventData& e) override { Run(EventTriggerType::Select); }
  void OnDeselect(BaseEventData& e) override { Run(EventTriggerType::Deselect); }
  void OnMove(AxisEventData& e) override { Run(EventTriggerType::Move); }
  void OnSubmit(BaseEventData& e) override { Run(EventTriggerType::Submit); }
  void OnCancel(BaseEventData& e) override { Run(EventTriggerType::Cancel); }

  static void DescribeType(TypeBuilder<EventTrigger>& type);

 private:
  void Run(EventTriggerType id) const;
};

}  // namespace engine
