#pragma once
// The app's ad policy and the ad-aware scene loader. Ads are on unless the build profile has
// the flag "noads". With ads on, experience ads enabled in the profile and (where the caller
// asks) no cooldown running, a scene change passes through "experience-ad"; otherwise the
// scene loads at once. No state of its own.

#include <string>

namespace Zentor {

class AdService {
 public:
  static constexpr const char* kNoAdsFlag = "noads";

  AdService() = delete;

  static bool AreAdsEnabled();
  // Start-up caching, once the catalogue scene has signed in: an interstitial and both
  // experience-ad preparations, when ads are on.
  static void LoadStartupAds();
  // Caching for the ride scenes (whether ads are on or not).
  static void LoadAds();
  static void LoadScene(const std::string& sceneName, bool useCooldown);
  // Before a ride: in VR through the experience scene; on the flat screen a 3D ride shows a
  // cached interstitial over the scene's asynchronous load.
  static void TryShowAdBeforeRide(bool is3d, const std::string& nextScene);
  static void TryShowAdModeSelection();
};

}  // namespace Zentor
