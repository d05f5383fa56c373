#pragma once
// The web-portal rewarded provider, inert in this build like PokiAdsProvider; its
// break-complete notice also pays 500 when the break was rewarded.

#include "monetization/ads/AdProviderBase.h"

namespace Zentor {

class PokiRewardedAdsProvider : public AdProviderBase {
 public:
  static constexpr int kRewardAmount = 500;

  void Init(Settings* sett, bool rewardedGroup, DoneCallback done) override;
  bool IsLoadingAd() override { return false; }
  bool HasAd() override { return false; }
  bool UseForStartAd() override { return false; }
  bool IsAvailable() override { return false; }
  std::string GetName() override { return "poki"; }

  void OnBreakComplete(bool rewarded);
};

}  // namespace Zentor
