/*
 * Turns left clicks and submits into onClick calls, and after a submit holds the pressed look
 * until a coroutine restores the state.
 */
#include "engine/ui/Button.h"

#include "engine/core/Reflect.h"
#include "engine/eventsystems/PointerEventData.h"

namespace engine {

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick() { Press(); }

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit() {
  Press();
  // onClick may have disabled or deactivated the button.
  if (!IsActive() || !IsInteractable()) return;
  DoStateTransition(SelectionState::Pressed, false);
  // A second submit during the fade restarts the wait, so the older coroutine cannot end the
  // pressed look early.
  StopCoroutine("FinishSubmit");
  StartCoroutine(FinishSubmit(), "FinishSubmit");
}

Routine Button::FinishSubmit() {
  co_await WaitForSecondsRealtime(colors.fadeDuration);
  // The state is read after the wait, so changes made meanwhile are shown.
  DoStateTransition(currentSelectionState(), false);
}

KIVRA_REGISTER_COMPONENT(Button, engine::Selectable) {
  type.Field("onClick", &Button::onClick)
      .Method("Press", &Button::Press)
      .Method("OnPointerClick", static_cast<void (Button::*)()>(&Button::OnPointerClick))
      .Method("OnSubmit", static_cast<void (Button::*)()>(&Button::OnSubmit));
}

}  // namespace engine
