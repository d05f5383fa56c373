#pragma once
// The cross-promotion client on this machine: it reaches no service and records what it was
// asked to do, for tests and diagnostics.

#include <optional>
#include <string>

#include "services/promo/PromoClient.h"

namespace services {

class LocalPromoClient : public PromoClient {
 public:
  bool switchedOff() const { return switchedOff_; }
  int createCount() const { return creates_; }
  // The automatic-initialisation choice of the last Create; none before any.
  std::optional<bool> autoInitialize() const { return autoInitialize_; }
  // The app id of the last Initialize; none before any.
  const std::optional<std::string>& initializedAppId() const { return appId_; }
  int initializeCount() const { return initializes_; }

  static LocalPromoClient& Current();

  void SwitchOff() override { switchedOff_ = true; }
  void Create(bool autoInitialize) override {
    ++creates_;
    autoInitialize_ = autoInitialize;
  }
  void Initialize(const std::string& appId) override {
    ++initializes_;
    appId_ = appId;
  }

 private:
  bool switchedOff_ = false;
  int creates_ = 0;
  int initializes_ = 0;
  std::optional<bool> autoInitialize_;
  std::optional<std::string> appId_;
};

}  // namespace services
