/*
 * Reports whether the ads service has an ad; without a service the condition is false.
 */
#include "framework/checks/AdCachedCheck.h"

#include "engine/core/Reflect.h"
#include "framework/core/ZtApi.h"

namespace Zentor {

void AdCachedCheck::CheckCondition() {
  IAdsService* ads = ZtApi::Ads();
  TriggerActivation(ads && ads->HasAd());
}

KIVRA_REGISTER_COMPONENT(AdCachedCheck, CheckBase) {}

}  // namespace Zentor
