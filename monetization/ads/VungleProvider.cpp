/*
 * Keeps a load flag and an ad flag: CacheAd raises the first, ShowAd lowers both, and neither of
 * them calls a network or sets hasAd.
 */
#include "monetization/ads/VungleProvider.h"

#include "engine/core/Reflect.h"

namespace Zentor {

void VungleProvider::Init(Settings*, bool, DoneCallback done) {
  if (done) done(true);
}

void VungleProvider::CacheAd() {
  if (!HasAd() && !IsLoadingAd()) loadingAd = true;
}

void VungleProvider::ShowAd() {
  if (!HasAd()) return;
  hasAd = false;
  loadingAd = false;
}

KIVRA_REGISTER_COMPONENT(VungleProvider, AdProviderBase) {
  type.Field("readyToServe", &VungleProvider::readyToServe).Field("isRewardedZone", &VungleProvider::isRewardedZone);
}

}  // namespace Zentor
