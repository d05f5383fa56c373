#pragma once

#include <string>
// What the framework asks of the ad service on "[ads]" (the component is created by its
// registered type name, so the framework does not depend on the ads library).

namespace Zentor {

class IAdsService {
 public:
  virtual ~IAdsService() = default;
  // Every ad provider has answered its initialisation.
  virtual bool AreAdsInitialized() = 0;
  // Some interstitial provider is loading an ad.
  virtual bool IsLoadingAd() = 0;
  // Changes scene through the ad policy (an interstitial first where it says so).
  virtual void LoadScene(const std::string& sceneName, bool useCooldown) = 0;
};

}  // namespace Zentor
