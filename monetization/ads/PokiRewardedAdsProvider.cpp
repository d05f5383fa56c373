/*
 * Ends a portal break in a fixed order: sound, then the reward if earned, then the shared flag in
 * Ads, so code waiting on that flag runs after the Reward call.
 */
#include "monetization/ads/PokiRewardedAdsProvider.h"

#include "engine/core/Reflect.h"
#include "monetization/ads/Ads.h"

namespace Zentor {

void PokiRewardedAdsProvider::Init(Settings*, bool, DoneCallback done) {
  if (done) done(false);
}

void PokiRewardedAdsProvider::OnBreakComplete(bool rewarded) {
  ResumeSound();
  if (rewarded) Reward(kRewardAmount);
  Ads::SetAdInterstitialActive(false);
}

KIVRA_REGISTER_COMPONENT(PokiRewardedAdsProvider, AdProviderBase) {
  type.Method("OnBreakComplete", &PokiRewardedAdsProvider::OnBreakComplete);
}

}  // namespace Zentor
