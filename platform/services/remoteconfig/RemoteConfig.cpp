#include "services/remoteconfig/RemoteConfig.h"

#include "engine/core/Engine.h"
#include "services/ServicesConfig.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace services {

namespace {
struct RemoteConfigSlot {
  std::unique_ptr<RemoteConfig> service;
};
}  // namespace

RemoteConfig& RemoteConfig::Current() {
  auto& slot = engine::Static<RemoteConfigSlot>();
  if (!slot.service) {
    auto local = std::make_unique<LocalRemoteConfig>();
    local->Configure(ServicesConfig::Section("remoteconfig"));
    slot.service = std::move(local);
  }
  return *slot.service;
}

void RemoteConfig::Install(std::unique_ptr<RemoteConfig> service) {
  engine::Static<RemoteConfigSlot>().service = std::move(service);
}

}  // namespace services
