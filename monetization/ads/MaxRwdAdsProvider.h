#pragma once
// The rewarded-video provider over the MAX mediation service. It never starts the service
// itself: until the interstitial provider has received the configuration, it neither caches,
// shows nor has an ad. Without a rewarded placement it answers false and stays unavailable.

#include "monetization/ads/MaxAdUnitProvider.h"

namespace Zentor {

class MaxRwdAdsProvider : public MaxAdUnitProvider {
 public:
  MaxRwdAdsProvider() : MaxAdUnitProvider(services::AdKind::Rewarded) {}

  void Init(Settings* sett, bool rewardedGroup, DoneCallback done) override;
  bool UseForStartAd() override { return false; }
};

}  // namespace Zentor
