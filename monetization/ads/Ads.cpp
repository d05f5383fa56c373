#include "monetization/ads/Ads.h"

#include "engine/core/Reflect.h"

namespace Zentor {

void Ads::SystemInit(Settings* settings) { systemInit_.Record(gameObject(), settings); }

void Ads::CacheAdStartUp() { ++cacheStartUps_; }

bool Ads::AreAdsInitialized() { return initializedAnswer_.value_or(systemInit_.count > 0); }

bool Ads::IsLoadingAd() { return loadingAnswer_.value_or(false); }

KIVRA_REGISTER_COMPONENT(Ads, engine::Behaviour) {
  type.Method("SystemInit", &Ads::SystemInit)
      .Method("CacheAdStartUp", &Ads::CacheAdStartUp)
      .Method("AreAdsInitialized", &Ads::AreAdsInitialized)
      .Method("IsLoadingAd", &Ads::IsLoadingAd);
}

}  // namespace Zentor
