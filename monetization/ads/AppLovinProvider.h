#pragma once
// The older network provider of the same vendor, in no list of this build (unavailable). Its
// handlers, reachable by name, keep the flags, the reward and the on-screen flag as the
// network reports.

#include <string>

#include "monetization/ads/AdProviderBase.h"

namespace Zentor {

class AppLovinProvider : public AdProviderBase {
 public:
  bool isRewardedZone = false;
  std::string key;
  float adVolume = 1.0f;

  // Per-process flags of the network's single loader.
  static bool _fuse_busy();
  static void set_fuse_busy(bool busy);
  static std::string _fuse_zone_loading();
  static void set_fuse_zone_loading(std::string zone);

  void Init(Settings* sett, bool rewardedGroup, DoneCallback done) override;
  void CacheAd() override {}
  void ShowAd() override;
  bool IsAvailable() override { return false; }
  std::string GetName() override { return "applovin"; }

  // ---- Network notices ----
  // A watched rewarded video; the amount is paid as a whole number.
  void OnRewardSucceeded(float amount);
  void OnLoadFailed();
  void OnShowFailed();
  void OnRewardRejected();
  void OnRewardedLoaded();
  void OnAdDisplayed();
  void OnAdHidden();

 private:
  void ClearFlagsForRewardedZone();
};

}  // namespace Zentor
