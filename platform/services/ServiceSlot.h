#pragma once
// The running engine's instance of an outside service's stand-in: made on first use (normally
// the local implementation, configured from its section of the services file) or installed by a
// test. Kept in a per-engine slot, so it ends with the engine.
//
//   RemoteConfig& RemoteConfig::Current() {
//     return ServiceSlot<RemoteConfig>::Get([] { return MakeConfigured<LocalRemoteConfig>("remoteconfig"); });
//   }

#include <memory>
#include <string_view>

#include "engine/core/Engine.h"
#include "services/ServicesConfig.h"

namespace services {

template <class Service>
class ServiceSlot {
 public:
  template <class Make>
  static Service& Get(Make&& make) {
    auto& held = engine::Static<Holder>().service;
    if (!held) held = make();
    return *held;
  }
  static void Install(std::unique_ptr<Service> service) { engine::Static<Holder>().service = std::move(service); }

 private:
  struct Holder {
    std::unique_ptr<Service> service;
  };
};

// The running engine's service as its local stand-in; a fresh local one is installed when a test
// installed another kind.
template <class Local, class Service>
Local& CurrentLocal() {
  if (auto* local = dynamic_cast<Local*>(&Service::Current())) return *local;
  auto fresh = std::make_unique<Local>();
  Local& ref = *fresh;
  Service::Install(std::move(fresh));
  return ref;
}

// A local stand-in configured from its section of the services file.
template <class Local>
std::unique_ptr<Local> MakeConfigured(std::string_view section) {
  auto local = std::make_unique<Local>();
  local->Configure(ServicesConfig::Section(section));
  return local;
}

}  // namespace services
