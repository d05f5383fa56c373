#pragma once
// The remote-configuration service as the app sees it: fetch-and-activate, the keys of the
// active values and a text value per key. One per running engine:
//
//   auto fetch = services::RemoteConfig::Current().FetchAndActivate();
//   co_await engine::WaitFor(fetch);
//   for (const auto& key : services::RemoteConfig::Current().Keys()) ...

#include <memory>
#include <string>
#include <vector>

#include "services/remoteconfig/RemoteConfigFetch.h"

namespace services {

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  // Fetches the service's values and activates them. The fetch always ends within the
  // service's own time-out: completed, failed or cancelled.
  virtual std::shared_ptr<RemoteConfigFetch> FetchAndActivate() = 0;
  // The keys of the active values, sorted.
  virtual std::vector<std::string> Keys() const = 0;
  // The active value of a key as text; "" when the key has none.
  virtual std::string GetString(const std::string& key) const = 0;

  // The running engine's service: the local one, configured from the services file's
  // "remoteconfig" section, unless another was installed.
  static RemoteConfig& Current();
  static void Install(std::unique_ptr<RemoteConfig> service);
};

}  // namespace services
