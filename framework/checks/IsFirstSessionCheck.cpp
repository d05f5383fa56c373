/*
 * Before initialisation is done nothing is reported, and a Start or Created check does not try
 * again.
 */
#include "framework/checks/IsFirstSessionCheck.h"

#include "engine/core/Reflect.h"
#include "framework/core/ZtApi.h"

namespace Zentor {

void IsFirstSessionCheck::CheckCondition() {
  if (!ZtApi::IsInitDone()) return;
  TriggerActivation(ZtApi::IsFirstSession());
}

KIVRA_REGISTER_COMPONENT(IsFirstSessionCheck, CheckBase) {}

}  // namespace Zentor
