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
  // What the condition checks ask: an interstitial is on screen, an interstitial, a rewarded
  // video or the more-games offer is ready.
  virtual bool IsAdActive() = 0;
  virtual bool HasAd() = 0;
  virtual bool HasRewardedVideo() = 0;
  virtual bool HasGetMoreGames() = 0;
};

}  // namespace Zentor
