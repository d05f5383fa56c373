#pragma once
// Shows one object while selected and another while not; starts in `startSelected`.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SelectVisibilityHandler : public engine::Behaviour {
 public:
  bool startSelected = false;
  engine::Ref<engine::GameObject> showWhenSelcted;
  engine::Ref<engine::GameObject> showWhenUnselected;

  void Select(bool isSelected);
  void Start() override;
};
