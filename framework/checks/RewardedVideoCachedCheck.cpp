/*
 * Asks the ads service on each test whether a rewarded video is there; no service means False.
 */
#include "framework/checks/RewardedVideoCachedCheck.h"

#include "engine/core/Reflect.h"
#include "framework/core/ZtApi.h"

namespace Zentor {

void RewardedVideoCachedCheck::CheckCondition() {
  IAdsService* ads = ZtApi::Ads();
  TriggerActivation(ads && ads->HasRewardedVideo());
}

KIVRA_REGISTER_COMPONENT(RewardedVideoCachedCheck, CheckBase) {}

}  // namespace Zentor
