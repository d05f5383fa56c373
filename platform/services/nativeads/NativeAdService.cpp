/*
 * Both functions go through one slot for the service type; its factory builds the local service
 * from the "nativeads" section unless another was installed.
 */
#include "services/nativeads/NativeAdService.h"

#include "services/ServiceSlot.h"
#include "services/nativeads/LocalNativeAdService.h"

namespace services {

NativeAdService& NativeAdService::Current() {
  return ServiceSlot<NativeAdService>::Get([] { return MakeConfigured<LocalNativeAdService>("nativeads"); });
}

void NativeAdService::Install(std::unique_ptr<NativeAdService> service) {
  ServiceSlot<NativeAdService>::Install(std::move(service));
}

}  // namespace services
