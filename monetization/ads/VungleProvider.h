#pragma once
// A video network provider that is in no list of this build (unavailable).

#include "monetization/ads/AdProviderBase.h"

namespace Zentor {

class VungleProvider : public AdProviderBase {
 public:
  bool readyToServe = false;
  bool isRewardedZone = false;

  void Init(Settings* sett, bool rewardedGroup, DoneCallback done) override;
  // Marks a load when it neither has nor loads an ad.
  void CacheAd() override;
  // Clears both flags when it has an ad.
  void ShowAd() override;
  bool IsAvailable() override { return false; }
  std::string GetName() override { return "vungle"; }
};

}  // namespace Zentor
