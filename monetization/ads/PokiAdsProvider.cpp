/*
 * The break-complete handler resumes the sound before it clears the shared flag in Ads, on which
 * the experience scene's ShowInterstitial waits before it moves on.
 */
#include "monetization/ads/PokiAdsProvider.h"

#include "engine/core/Reflect.h"
#include "monetization/ads/Ads.h"

namespace Zentor {

void PokiAdsProvider::Init(Settings*, bool, DoneCallback done) {
  if (done) done(false);
}

void PokiAdsProvider::OnBreakComplete() {
  ResumeSound();
  Ads::SetAdInterstitialActive(false);
}

KIVRA_REGISTER_COMPONENT(PokiAdsProvider, AdProviderBase) {
  type.Method("OnBreakComplete", &PokiAdsProvider::OnBreakComplete);
}

}  // namespace Zentor
