/*
 * Keeps two objects in opposite active states, with the initial state and later changes both going
 * through Select.
 */
#include "screens/ui/SelectVisibilityHandler.h"

#include "engine/core/Reflect.h"

void SelectVisibilityHandler::Start() { Select(startSelected); }

void SelectVisibilityHandler::Select(bool isSelected) {
  // Either reference may be unset and is then skipped: Select(true) with only showWhenUnselected
  // set just hides that object.
  if (engine::GameObject* go = showWhenSelcted.get()) go->SetActive(isSelected);
  if (engine::GameObject* go = showWhenUnselected.get()) go->SetActive(!isSelected);
}

KIVRA_REGISTER_COMPONENT(SelectVisibilityHandler, engine::Behaviour) {
  type.Field("startSelected", &SelectVisibilityHandler::startSelected)
      .Field("showWhenSelcted", &SelectVisibilityHandler::showWhenSelcted)
      .Field("showWhenUnselected", &SelectVisibilityHandler::showWhenUnselected)
      .Method("Select", &SelectVisibilityHandler::Select);
}
