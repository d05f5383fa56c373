/*
 * Binds the service to its slot: the first Current() builds a LocalAdMediation from the
 * "admediation" section unless Install has already put another there.
 */
#include "services/admediation/AdMediation.h"

#include "services/ServiceSlot.h"
#include "services/ServicesConfig.h"
#include "services/admediation/LocalAdMediation.h"

namespace services {

AdMediation& AdMediation::Current() {
  return ServiceSlot<AdMediation>::Get([] { return MakeConfigured<LocalAdMediation>("admediation"); });
}

void AdMediation::Install(std::unique_ptr<AdMediation> mediation) {
  ServiceSlot<AdMediation>::Install(std::move(mediation));
}

}  // namespace services
