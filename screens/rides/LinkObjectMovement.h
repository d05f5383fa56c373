#pragma once
// Glues a UI rectangle to a moving object: after every update of the frame (LateUpdate),
// `linked` takes this object's world position and rotation.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class LinkObjectMovement : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> linked;

  void LateUpdate() override;
};
