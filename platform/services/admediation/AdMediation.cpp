#include "services/admediation/AdMediation.h"

#include "engine/core/Engine.h"
#include "services/ServicesConfig.h"
#include "services/admediation/LocalAdMediation.h"

namespace services {

namespace {
struct MediationSlot {
  std::unique_ptr<AdMediation> mediation;
};
}  // namespace

AdMediation& AdMediation::Current() {
  auto& slot = engine::Static<MediationSlot>();
  if (!slot.mediation) {
    auto local = std::make_unique<LocalAdMediation>();
    local->Configure(ServicesConfig::Section("admediation"));
    slot.mediation = std::move(local);
  }
  return *slot.mediation;
}

void AdMediation::Install(std::unique_ptr<AdMediation> mediation) {
  engine::Static<MediationSlot>().mediation = std::move(mediation);
}

}  // namespace services
