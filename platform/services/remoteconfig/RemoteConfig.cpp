/*
 * Hands out the engine's service from one slot for the interface type, building the local one from
 * its "remoteconfig" section unless another was installed.
 */
#include "services/remoteconfig/RemoteConfig.h"

#include "services/ServiceSlot.h"
#include "services/ServicesConfig.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace services {

RemoteConfig& RemoteConfig::Current() {
  return ServiceSlot<RemoteConfig>::Get([] { return MakeConfigured<LocalRemoteConfig>("remoteconfig"); });
}

void RemoteConfig::Install(std::unique_ptr<RemoteConfig> service) {
  ServiceSlot<RemoteConfig>::Install(std::move(service));
}

}  // namespace services
