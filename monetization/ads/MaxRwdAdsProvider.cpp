/*
 * Takes the rewarded placement from the build profile and subscribes its events, answering within
 * the Init call.
 */
#include "monetization/ads/MaxRwdAdsProvider.h"

#include "engine/core/Reflect.h"
#include "framework/settings/Settings.h"

namespace Zentor {

void MaxRwdAdsProvider::Init(Settings* sett, bool, DoneCallback done) {
  BuildProfile* bp = sett ? sett->BuildProfile() : nullptr;
  const std::string placement = bp ? bp->maxRwdPlacementId.value_or("") : "";
  if (placement.empty()) {
    if (done) done(false);
    return;
  }
  _placement = placement;
  SubscribeEvents();
  // True means the placement is set up, not that the service is ready.
  if (done) done(true);
}

KIVRA_REGISTER_COMPONENT(MaxRwdAdsProvider, MaxAdUnitProvider) {}

}  // namespace Zentor
