/*
 * A missing ads service counts as no ad active and is reported as False.
 */
#include "framework/checks/IsAdActiveCheck.h"

#include "engine/core/Reflect.h"
#include "framework/core/ZtApi.h"

namespace Zentor {

void IsAdActiveCheck::CheckCondition() {
  IAdsService* ads = ZtApi::Ads();
  TriggerActivation(ads && ads->IsAdActive());
}

KIVRA_REGISTER_COMPONENT(IsAdActiveCheck, CheckBase) {}

}  // namespace Zentor
