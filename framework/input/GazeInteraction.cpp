/*
 * Turns gaze events into a filled image and a shown or hidden object, then passes them to the
 * callbacks that are set. Start looks up the button on the same object; its state gates update and
 * select but not exit, so a button that turns non-interactable under the gaze still gets its
 * display cleared.
 */
#include "framework/input/GazeInteraction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Zentor {

void GazeInteraction::Start() {
  Fill(0.0f);
  Show(false);
  _button = engine::Ref<engine::Button>(GetComponent<engine::Button>());
}

void GazeInteraction::Fill(float amount) {
  if (engine::Image* img = imgGazeFill.get()) img->SetFillAmount(amount);
}

void GazeInteraction::Show(bool visible) {
  if (engine::GameObject* go = activeOnGaze.get()) go->SetActive(visible);
}

bool GazeInteraction::IsInteractable() const {
  engine::Button* b = _button.get();
  // No button counts as interactable, so the companion also works on an object without one.
  return !b || b->IsInteractable();
}

void GazeInteraction::OnGazeEnter(engine::GameObject* target) {
  Fill(0.0f);
  Show(true);
  if (OnGazeEnterEvent) OnGazeEnterEvent(target);
}

void GazeInteraction::OnGazeUpdate(engine::GameObject* target, float percentage) {
  if (!IsInteractable()) return;
  Fill(percentage);
  if (OnGazeUpdateEvent) OnGazeUpdateEvent(target, percentage);
}

void GazeInteraction::OnGazeExit(engine::GameObject* target) {
  Fill(0.0f);
  Show(false);
  if (OnGazeExitEvent) OnGazeExitEvent(target);
}

void GazeInteraction::OnGazeSelect(engine::GameObject* target) {
  if (!IsInteractable()) return;
  // Ends the display as an exit does, although the gaze may still rest on the target.
  Fill(0.0f);
  Show(false);
  if (OnGazeSelectEvent) OnGazeSelectEvent(target);
}

KIVRA_REGISTER_COMPONENT(GazeInteraction, engine::Behaviour) {
  type.Field("imgGazeFill", &GazeInteraction::imgGazeFill)
      .Field("activeOnGaze", &GazeInteraction::activeOnGaze)
      .Method("IsInteractable", &GazeInteraction::IsInteractable);
}

}  // namespace Zentor
