/*
 * Keeps the provider flags, the reward and the shared on-screen flag in step with what the network
 * reports by notice. Init only stores the key and answers true at once. OnRewardedLoaded raises
 * hasAd, ShowAd drops it again, and the failure notices share one helper that resets the flags for
 * a rewarded zone alone.
 */
#include "monetization/ads/AppLovinProvider.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "framework/core/SettingsNumber.h"
#include "framework/settings/Settings.h"
#include "monetization/ads/Ads.h"

namespace Zentor {

namespace {
// One copy serves every instance in the process, so a change made through one provider is seen by
// the others.
struct FuseState {
  bool busy = false;
  std::string zoneLoading;
};
FuseState& Fuse() { return engine::Static<FuseState>(); }
}  // namespace

bool AppLovinProvider::_fuse_busy() { return Fuse().busy; }
void AppLovinProvider::set_fuse_busy(bool busy) { Fuse().busy = busy; }
std::string AppLovinProvider::_fuse_zone_loading() { return Fuse().zoneLoading; }
void AppLovinProvider::set_fuse_zone_loading(std::string zone) { Fuse().zoneLoading = std::move(zone); }

void AppLovinProvider::Init(Settings* sett, bool rewardedGroup, DoneCallback done) {
  isRewardedZone = rewardedGroup;
  BuildProfile* bp = sett ? sett->BuildProfile() : nullptr;
  // Null settings, a missing profile and an unset key all end as an empty key.
  key = bp ? bp->appLovinKey.value_or("") : "";
  if (done) done(true);
}

void AppLovinProvider::ShowAd() {
  // Showing uses the ad up, so both flags go back to the state before a load.
  hasAd = false;
  loadingAd = false;
}

// Reward gets an int; a plain cast of a float outside int's range would be undefined in C++, hence
// the conversion helper.
void AppLovinProvider::OnRewardSucceeded(float amount) { Reward(Internal::SettingsNumber::SaturatingInt(amount)); }

void AppLovinProvider::ClearFlagsForRewardedZone() {
  // An interstitial instance leaves here with hasAd and loadingAd unchanged.
  if (!isRewardedZone) return;
  hasAd = false;
  loadingAd = false;
}

void AppLovinProvider::OnLoadFailed() { ClearFlagsForRewardedZone(); }
void AppLovinProvider::OnShowFailed() { ClearFlagsForRewardedZone(); }
void AppLovinProvider::OnRewardRejected() { ClearFlagsForRewardedZone(); }

void AppLovinProvider::OnRewardedLoaded() {
  hasAd = true;
  loadingAd = false;
}

void AppLovinProvider::OnAdDisplayed() { Ads::SetAdInterstitialActive(true); }

void AppLovinProvider::OnAdHidden() {
  Ads::SetAdInterstitialActive(false);
  restoreSound = true;
}

KIVRA_REGISTER_COMPONENT(AppLovinProvider, AdProviderBase) {
  type.Field("isRewardedZone", &AppLovinProvider::isRewardedZone)
      .Field("adVolume", &AppLovinProvider::adVolume)
      .Method("OnRewardSucceeded", &AppLovinProvider::OnRewardSucceeded)
      .Method("OnLoadFailed", &AppLovinProvider::OnLoadFailed)
      .Method("OnShowFailed", &AppLovinProvider::OnShowFailed)
      .Method("OnRewardRejected", &AppLovinProvider::OnRewardRejected)
      .Method("OnRewardedLoaded", &AppLovinProvider::OnRewardedLoaded)
      .Method("OnAdDisplayed", &AppLovinProvider::OnAdDisplayed)
      .Method("OnAdHidden", &AppLovinProvider::OnAdHidden);
}

}  // namespace Zentor
