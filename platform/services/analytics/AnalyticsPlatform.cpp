/*
 * Gives access to the analytics platform held in ServiceSlot: Current passes a factory for the
 * configured local one, and Install hands over another with its ownership.
 */
#include "services/analytics/AnalyticsPlatform.h"

#include "services/ServiceSlot.h"
#include "services/ServicesConfig.h"
#include "services/analytics/LocalAnalyticsPlatform.h"

namespace services {

AnalyticsPlatform& AnalyticsPlatform::Current() {
  return ServiceSlot<AnalyticsPlatform>::Get([] { return MakeConfigured<LocalAnalyticsPlatform>("analytics"); });
}

void AnalyticsPlatform::Install(std::unique_ptr<AnalyticsPlatform> platform) {
  ServiceSlot<AnalyticsPlatform>::Install(std::move(platform));
}

}  // namespace services
