/*
 * Holds back until initialisation is done; only a Continuous check tests again after an early
 * return.
 */
#include "framework/checks/IsUpdateSessionCheck.h"

#include "engine/core/Reflect.h"
#include "framework/core/ZtApi.h"

namespace Zentor {

void IsUpdateSessionCheck::CheckCondition() {
  if (!ZtApi::IsInitDone()) return;
  TriggerActivation(ZtApi::IsUpdateSession());
}

KIVRA_REGISTER_COMPONENT(IsUpdateSessionCheck, CheckBase) {}

}  // namespace Zentor
