#pragma once
// The interstitial provider over the MAX mediation service. Its initialisation also starts the
// service: with an SDK key it sets the key, initialises the SDK and waits, without a time-out,
// for the configuration, which it keeps for the process (the rewarded provider and the consent
// rules read it). Without an SDK key it answers at once and stays unavailable.

#include <optional>
#include <string>

#include "engine/routines/Routine.h"
#include "monetization/ads/MaxAdUnitProvider.h"
#include "services/admediation/SdkConfiguration.h"

namespace Zentor {

class MaxAdsProvider : public MaxAdUnitProvider {
 public:
  bool consent = false;

  MaxAdsProvider() : MaxAdUnitProvider(services::AdKind::Interstitial) {}

  void Init(Settings* sett, bool rewardedGroup, DoneCallback done) override;

  // The service's configuration has been received.
  static bool IsMaxReady();
  // The configuration; none until the service reported it.
  static std::optional<services::SdkConfiguration> _configuration();

  // The initialised handler (main thread).
  void OnSdkInitialized(const services::SdkConfiguration& configuration, DoneCallback done);

 private:
  engine::Routine InitMax(std::string sdkKey, DoneCallback done);
};

}  // namespace Zentor
