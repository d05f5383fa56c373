#pragma once
// The web-portal interstitial provider, inert in this build: it answers its initialisation
// with false and never has an ad. The portal's break-complete notice, reachable by name,
// restores the sound and clears the on-screen flag.

#include "monetization/ads/AdProviderBase.h"

namespace Zentor {

class PokiAdsProvider : public AdProviderBase {
 public:
  void Init(Settings* sett, bool rewardedGroup, DoneCallback done) override;
  bool IsLoadingAd() override { return false; }
  bool HasAd() override { return false; }
  bool UseForStartAd() override { return false; }
  bool IsAvailable() override { return false; }
  std::string GetName() override { return "poki"; }

  void OnBreakComplete();
};

}  // namespace Zentor
