#include "services/analytics/AnalyticsPlatform.h"

#include "engine/core/Engine.h"
#include "services/ServicesConfig.h"
#include "services/analytics/LocalAnalyticsPlatform.h"

namespace services {

namespace {
struct AnalyticsPlatformSlot {
  std::unique_ptr<AnalyticsPlatform> platform;
};
}  // namespace

AnalyticsPlatform& AnalyticsPlatform::Current() {
  auto& slot = engine::Static<AnalyticsPlatformSlot>();
  if (!slot.platform) {
    auto local = std::make_unique<LocalAnalyticsPlatform>();
    local->Configure(ServicesConfig::Section("analytics"));
    slot.platform = std::move(local);
  }
  return *slot.platform;
}

void AnalyticsPlatform::Install(std::unique_ptr<AnalyticsPlatform> platform) {
  engine::Static<AnalyticsPlatformSlot>().platform = std::move(platform);
}

}  // namespace services
