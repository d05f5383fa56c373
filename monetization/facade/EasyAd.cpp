/*
 * Stands between scene buttons and the ad service: operations fetch the service through ReadyAds
 * and return quietly when there is none. Start runs its action through the same methods as the
 * buttons, so their checks apply to it too. ShowGetMoreGames and ShowVRAd add decisions of their
 * own, on the link's scheme and on whether VR is on.
 */
#include "monetization/facade/EasyAd.h"

#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/web/Url.h"
#include "engine/xr/XRSettings.h"
#include "framework/core/ZtApi.h"
#include "framework/vr/UniversalVRViewer.h"
#include "monetization/ads/Ads.h"

namespace Zentor {

// Looked up on each call, not stored, so buttons start working as soon as initialisation is done.
// The result can be null, and callers must test it.
Ads* EasyAd::ReadyAds() { return ZtApi::IsInitDone() ? Ads::Current() : nullptr; }

// A viewer's answer is final even when it is no: with a viewer out of VR mode the result is false
// although the XR switch is on.
bool EasyAd::IsVROn() {
  if (UniversalVRViewer* viewer = UniversalVRViewer::instance()) return viewer->IsVREnabled();
  return engine::XRSettings::enabled();
}

void EasyAd::Start() {
  if (!ReadyAds()) return;
  switch (actionAtStart) {
    case AdAction::None: break;
    case AdAction::CacheAd: CacheAd(); break;
    case AdAction::CacheRewardedVideo: CacheRewardedVideo(); break;
    case AdAction::ShowAd: ShowAd(); break;
    case AdAction::ShowRewardedVideoAd: ShowRewardedVideo(); break;
    case AdAction::ShowMoreGames: ShowGetMoreGames(); break;
  }
}

void EasyAd::CacheAd() {
  if (Ads* ads = ReadyAds()) ads->CacheAd();
}

void EasyAd::CacheRewardedVideo() {
  if (Ads* ads = ReadyAds()) ads->CacheRewardedVideo();
}

void EasyAd::ShowAd() {
  if (Ads* ads = ReadyAds()) ads->ShowAd(true);
}

void EasyAd::ShowRewardedVideo() {
  if (Ads* ads = ReadyAds()) ads->ShowRewardedVideo();
}

void EasyAd::ShowGetMoreGames() {
  Ads* ads = ReadyAds();
  if (!ads || !ads->HasGetMoreGames()) return;
  // The link is a setting that remote data may set: a button opens only a web page with it.
  const BuildProfile* bp = ads->_bp.get();
  const std::string scheme = engine::Url::Scheme(bp ? bp->getMoreLink.value_or("") : "");
  // A "mailto" link, for example, is refused here with a warning and never reaches the service.
  if (scheme != "http" && scheme != "https") {
    engine::Log::Warning("[zen-tor] more-games link refused: not an http or https link");
    return;
  }
  ads->ShowGetMoreGames();
}

void EasyAd::CacheVRAd() {
  if (Ads* ads = ReadyAds()) ads->CacheVRAd();
}

void EasyAd::ShowVRAd() {
  Ads* ads = ReadyAds();
  if (!ads) return;
  // With VR off and no monoscopic support, nothing is shown.
  if (IsVROn())
    ads->ShowVRAd(true);
  else if (ads->HasVRAdMonoscopicSupport())
    ads->ShowVRAdMonoscopic(true);
}

KIVRA_REGISTER_COMPONENT(EasyAd, engine::Behaviour) {
  type.Field("actionAtStart", &EasyAd::actionAtStart)
      .Method("CacheAd", &EasyAd::CacheAd)
      .Method("CacheRewardedVideo", &EasyAd::CacheRewardedVideo)
      .Method("ShowAd", &EasyAd::ShowAd)
      .Method("ShowRewardedVideo", &EasyAd::ShowRewardedVideo)
      .Method("ShowGetMoreGames", &EasyAd::ShowGetMoreGames)
      .Method("CacheVRAd", &EasyAd::CacheVRAd)
      .Method("ShowVRAd", &EasyAd::ShowVRAd);
}

// There are no fields to list; registering the type is what makes it known to scene data.
KIVRA_REGISTER_COMPONENT(EasyNativeAd, engine::Behaviour) {}

}  // namespace Zentor
