#pragma once
// Condition check: the object is itself active; without the object nothing is reported.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/checks/CheckBase.h"

namespace Zentor {

class IsActiveCheck : public CheckBase {
 public:
  engine::Ref<engine::GameObject> objectToCheck;

  void CheckCondition() override;
};

}  // namespace Zentor
