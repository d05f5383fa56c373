#pragma once
// A selectable that runs its onClick list when pressed, while it is active and interactable.

#include "engine/messaging/EventList.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  EventList onClick;

  // Invokes onClick when the button is active and interactable; does nothing otherwise.
  void Press();
  // A click from the event system.
  virtual void OnPointerClick();
  // The submit action (controller or keyboard): a press, shown pressed for the fade duration.
  virtual void OnSubmit();
  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override { OnSubmit(); }

 private:
  Routine FinishSubmit();
};

}  // namespace engine
