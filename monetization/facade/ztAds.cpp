/*
 * Translates public ad operations into calls on two objects looked up each time: the ad service
 * from Ads::Current and the audio manager from AudioAdManagerSource. When the object is missing,
 * the operation does nothing or gives a neutral answer (NoAd, 0 or false), so callers need no
 * check of their own. The corner-ad state is the exception: it lives here, in one shared
 * FacadeState.
 */
#include "monetization/facade/ztAds.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "framework/core/InternalUtil.h"
#include "monetization/ads/Ads.h"
#include "monetization/ads/PrepareExperienceAdMode.h"
#include "monetization/facade/AudioAdManagerSource.h"

namespace ZT::Ads::API {

using Zentor::AdState;

namespace {

struct FacadeState {
  AdState cornerAdState = AdState::NoAd;
  bool showing = false;
};
// Returns a reference, so what PreloadLayoutAd writes is what GetLayoutAdState later reads.
FacadeState& State() { return engine::Static<FacadeState>(); }

}  // namespace

void ztAds::PreloadInterstitial() {
  if (Zentor::Ads* ads = Zentor::Ads::Current()) ads->CacheAd();
}

void ztAds::ShowInterstitial(bool useCooldown) {
  if (Zentor::Ads* ads = Zentor::Ads::Current()) ads->ShowAd(useCooldown);
}

AdState ztAds::GetInterstitialState() {
  Zentor::Ads* ads = Zentor::Ads::Current();
  if (!ads) return AdState::NoAd;
  // Tested before HasAd, so a caller waiting for AdReady keeps waiting while a load runs, even if
  // an ad is already there.
  if (ads->IsLoadingAd()) return AdState::Loading;
  if (ads->HasAd()) return AdState::AdReady;
  return AdState::NoAd;
}

float ztAds::GetInterstitialCooldown() {
  Zentor::Ads* ads = Zentor::Ads::Current();
  return ads ? ads->GetRemainingCooldown() : 0.0f;
}

// The cast goes through int unchecked, so a mode added to one enumeration needs the same number in
// the other.
void ztAds::PreloadSceneAd(Zentor::AdDisplayMode mode) {
  // The two enumerations share their numbers and meanings.
  if (Zentor::Ads* ads = Zentor::Ads::Current())
    ads->PrepareExperienceAd(static_cast<Zentor::PrepareExperienceAdMode>(static_cast<int>(mode)));
}

void ztAds::ShowSceneAd(const std::string& nextScene, bool useCooldown) {
  if (Zentor::Ads* ads = Zentor::Ads::Current()) ads->LoadExperienceAdAsync(nextScene, useCooldown);
}

void ztAds::PreloadLayoutAd(Zentor::LayoutAdType) { State().cornerAdState = AdState::Loading; }

AdState ztAds::GetLayoutAdState(Zentor::LayoutAdType) { return State().cornerAdState; }

// Asking can itself create the manager, since the registered function makes it on first use.
bool ztAds::IsAudioAdAvailable() {
  IAudioAdManager* manager = AudioAdManagerSource::Manager();
  return manager && manager->IsAvailable();
}

void ztAds::ShowAudioAd() {
  if (IAudioAdManager* manager = AudioAdManagerSource::Manager()) manager->ShowAd();
}

void ztAds::CloseAudioAd() {
  if (IAudioAdManager* manager = AudioAdManagerSource::Manager()) manager->CloseAd();
}

// The routine is taken by value and moved to the host; without a host it is dropped without being
// started.
engine::Coroutine ztAds::StartRoutine(engine::Routine routine) {
  engine::Behaviour* host = Zentor::Internal::InternalUtil::GetRuntimeBehaviour();
  if (!host) return engine::Coroutine();
  return host->StartCoroutine(std::move(routine), "ztAds");
}

bool ztAds::_showing() { return State().showing; }

}  // namespace ZT::Ads::API
