/*
 * Decides whether ads may run and sends scene changes through the ad scene or straight to the
 * SceneManager. The Ads object is looked up afresh in each call that needs it, and when there is
 * none the two scene-changing calls still load the scene asked for.
 */
#include "monetization/adservice/AdService.h"

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/Settings.h"
#include "monetization/ads/Ads.h"
#include "monetization/adservice/AdVR.h"

namespace Zentor {

bool AdService::AreAdsEnabled() {
  Settings* settings = ZtApi::Settings();
  // Missing settings count as ads enabled; only a flag that is present turns them off.
  return !(settings && settings->HasBuildFlag(kNoAdsFlag));
}

void AdService::LoadStartupAds() {
  if (!AreAdsEnabled()) return;
  Ads* ads = Ads::Current();
  if (!ads) return;
  ads->CacheAd();
  ads->PrepareExperienceAd(PrepareExperienceAdMode::Normal);
  ads->PrepareExperienceAd(PrepareExperienceAdMode::VR);
}

void AdService::LoadAds() {
  Ads* ads = Ads::Current();
  if (!ads) return;
  if (AdVR::IsVREnabled()) ads->PrepareExperienceAd(PrepareExperienceAdMode::Current);
  ads->PrepareExperienceAd(PrepareExperienceAdMode::Normal);
}

void AdService::LoadScene(const std::string& sceneName, bool useCooldown) {
  if (AreAdsEnabled())
    if (Ads* ads = Ads::Current()) {
      ads->LoadExperienceAd(sceneName, useCooldown);
      return;
    }
  engine::Engine::Current().scenes().LoadScene(sceneName);
}

void AdService::TryShowAdBeforeRide(bool is3d, const std::string& nextScene) {
  Ads* ads = AreAdsEnabled() ? Ads::Current() : nullptr;
  if (ads && AdVR::IsVREnabled()) {
    ads->LoadExperienceAd(nextScene, true);
    return;
  }
  // The load below does not depend on the result of ShowAd, so the ride starts even when no ad
  // appears.
  if (ads && is3d) ads->ShowAd(true);
  engine::Engine::Current().scenes().LoadSceneAsync(nextScene);
}

void AdService::TryShowAdModeSelection() {
  if (!AreAdsEnabled()) return;
  if (Ads* ads = Ads::Current(); ads && ads->CanShowAd()) ads->ShowAd(true);
}

}  // namespace Zentor
