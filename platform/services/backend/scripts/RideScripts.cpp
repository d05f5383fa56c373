#include "services/backend/scripts/RideScripts.h"

#include "services/backend/BackendService.h"
#include "services/backend/LocalBackend.h"
#include "services/backend/scripts/ConsumeCurrencyScript.h"
#include "services/backend/scripts/RideStatsScript.h"

namespace services::backend {

void RideScripts::Install(LocalBackend& backend) {
  backend.RegisterScript(ConsumeCurrencyScript::kName, ConsumeCurrencyScript::Run);
  backend.RegisterScript(RideStatsScript::kName, RideStatsScript::Run);
}

void RideScripts::Register(BackendService& service) {
  service.RegisterScript(ConsumeCurrencyScript::kName, ConsumeCurrencyScript::Run);
  service.RegisterScript(RideStatsScript::kName, RideStatsScript::Run);
}

}  // namespace services::backend
