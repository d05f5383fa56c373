#pragma once
// The cross-promotion service's client: switched off for builds without its keys, or created
// (with or without automatic initialisation) and initialised with the app's id at the service.
// One per running engine.

#include <memory>
#include <string>

namespace services {

class PromoClient {
 public:
  virtual ~PromoClient() = default;

  virtual void SwitchOff() = 0;
  // Creates the client; with autoInitialize it would initialise itself from its own settings.
  virtual void Create(bool autoInitialize) = 0;
  virtual void Initialize(const std::string& appId) = 0;

  // The running engine's client: the local recorder unless another was installed.
  static PromoClient& Current();
  static void Install(std::unique_ptr<PromoClient> client);
};

}  // namespace services
