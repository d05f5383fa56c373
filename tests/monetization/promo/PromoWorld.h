#pragma once
// The framework launched with the real ad service (AdsWorld) for the cross-promotion tests:
// promo settings go in as remote configuration values, the real-time provider declines unless
// a test lets it ask the native-ad service, and the user has given or refused consent.

#include <string>
#include <utility>
#include <vector>

#include "engine/web/WebFake.h"
#include "monetization/ads/support/AdsWorld.h"
#include "services/device/LocalDevice.h"

namespace kivra::test {

class PromoWorld : public AdsWorld {
 protected:
  PromoWorld();

  // Settings lines "zt_promo_1" ... in order.
  void Lines(const std::vector<std::string>& lines);
  void Setting(const std::string& key, const std::string& value) { remoteValues.emplace_back(key, value); }
  // Consent to personalised ads (basic and personalised ads both given, or both refused).
  bool consent = false;
  // Whether the real-time provider may run; off, it is removed and the feed alone serves.
  bool realtime = false;
  // Runs after the web fake is installed and before the first scene.
  std::function<void(engine::WebFake&)> routes;

  void LaunchPromo();
  engine::WebFake& web() { return *web_; }
  services::LocalDevice& device() { return services::LocalDevice::Current(); }

 private:
  engine::WebFake* web_ = nullptr;
};

}  // namespace kivra::test
