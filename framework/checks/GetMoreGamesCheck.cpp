/*
 * Without an ads service the result is False rather than no report, so whenFalse can act.
 */
#include "framework/checks/GetMoreGamesCheck.h"

#include "engine/core/Reflect.h"
#include "framework/core/ZtApi.h"

namespace Zentor {

void GetMoreGamesCheck::CheckCondition() {
  IAdsService* ads = ZtApi::Ads();
  TriggerActivation(ads && ads->HasGetMoreGames());
}

KIVRA_REGISTER_COMPONENT(GetMoreGamesCheck, CheckBase) {}

}  // namespace Zentor
