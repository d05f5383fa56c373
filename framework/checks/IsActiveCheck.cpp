/*
 * Reports activeSelf of the referenced object; when the reference is empty, the state stays as it
 * was.
 */
#include "framework/checks/IsActiveCheck.h"

#include "engine/core/Reflect.h"

namespace Zentor {

void IsActiveCheck::CheckCondition() {
  if (engine::GameObject* go = objectToCheck.get()) TriggerActivation(go->activeSelf());
}

KIVRA_REGISTER_COMPONENT(IsActiveCheck, CheckBase) { type.Field("objectToCheck", &IsActiveCheck::objectToCheck); }

}  // namespace Zentor
