#include "engine/ui/Button.h"

#include "engine/core/Reflect.h"

namespace engine {

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick() { Press(); }

void Button::OnSubmit() {
  Press();
  // onClick may have disabled or deactivated the button.
  if (!IsActive() || !IsInteractable()) return;
  DoStateTransition(SelectionState::Pressed, false);
  StopCoroutine("FinishSubmit");
  StartCoroutine(FinishSubmit(), "FinishSubmit");
}

Routine Button::FinishSubmit() {
  co_await WaitForSecondsRealtime(colors.fadeDuration);
  DoStateTransition(currentSelectionState(), false);
}

KIVRA_REGISTER_COMPONENT(Button, engine::Selectable) {
  type.Field("onClick", &Button::onClick)
      .Method("Press", &Button::Press)
      .Method("OnPointerClick", &Button::OnPointerClick)
      .Method("OnSubmit", &Button::OnSubmit);
}

}  // namespace engine
