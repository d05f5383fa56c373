/*
 * Runs the corner slot by polling the facade's layout state, one check per frame, and turns what
 * it finds into the component's events. Start and ShowAd choose a path from the current state;
 * Load raises OnLoad, asks for the preload and leaves the outcome to the LoadWait coroutine.
 * ShowWait does the same waiting for a load that was already under way.
 */
#include "monetization/slots/CornerAd.h"

#include "engine/core/Reflect.h"
#include "monetization/facade/ztAds.h"

namespace Zentor {

namespace {

using ZT::Ads::API::ztAds;

AdState CornerState() { return ztAds::GetLayoutAdState(LayoutAdType::CornerAd); }
bool StillLoading() { return CornerState() == AdState::Loading; }

}  // namespace

// An ad that is already ready is reported at once and then shown through ShowAd. Loading and
// Unavailable also fall through to ShowAd.
void CornerAd::Start() {
  if (loadOnStart) {
    const AdState state = CornerState();
    if (state == AdState::AdReady) {
      OnLoadComplete.Invoke();
    } else if (state == AdState::NoAd) {
      // Load carries showOnStart with it, so returning here keeps ShowAd from starting a second
      // wait for the same ad.
      Load(showOnStart);
      return;
    }
  }
  if (showOnStart) ShowAd();
}

void CornerAd::OnDestroy() {
  if (closeOnDestroy) CloseAd();
}

void CornerAd::Load(bool showWhenLoaded) {
  OnLoad.Invoke();
  ztAds::PreloadLayoutAd(LayoutAdType::CornerAd);
  StartCoroutine(LoadWait(showWhenLoaded), "LoadWait");
}

void CornerAd::ShowAd() {
  switch (CornerState()) {
    case AdState::NoAd: Load(true); break;
    // A load is already running, so this only waits; calling Load would raise OnLoad and ask for
    // the preload again.
    case AdState::Loading: StartCoroutine(ShowWait(), "ShowWait"); break;
    case AdState::AdReady:
      OnShow.Invoke();
      ztAds::ShowLayoutAd(LayoutAdType::CornerAd);
      break;
    case AdState::Unavailable: OnFail.Invoke(); break;
  }
}

void CornerAd::CloseAd() { ztAds::CloseLayoutAd(LayoutAdType::CornerAd); }

engine::Routine CornerAd::LoadWait(bool showWhenLoaded) {
  while (StillLoading()) co_await engine::NextFrame{};
  if (CornerState() == AdState::AdReady) {
    OnLoadComplete.Invoke();
    if (showWhenLoaded) OnShow.Invoke();
  } else {
    // Whatever state follows Loading, other than AdReady, ends as a failure, NoAd included.
    OnFail.Invoke();
  }
}

engine::Routine CornerAd::ShowWait() {
  while (StillLoading()) co_await engine::NextFrame{};
  if (CornerState() == AdState::AdReady)
    OnShow.Invoke();
  else
    OnFail.Invoke();
}

KIVRA_REGISTER_COMPONENT(CornerAd, engine::Behaviour) {
  type.Field("loadOnStart", &CornerAd::loadOnStart)
      .Field("showOnStart", &CornerAd::showOnStart)
      .Field("closeOnDestroy", &CornerAd::closeOnDestroy)
      .Field("OnLoad", &CornerAd::OnLoad)
      .Field("OnLoadComplete", &CornerAd::OnLoadComplete)
      .Field("OnShow", &CornerAd::OnShow)
      .Field("OnFail", &CornerAd::OnFail)
      .Method("ShowAd", &CornerAd::ShowAd)
      .Method("CloseAd", &CornerAd::CloseAd)
      .Method("TriggerLoad", &CornerAd::TriggerLoad)
      .Method("TriggerLoadComplete", &CornerAd::TriggerLoadComplete)
      .Method("TriggerShow", &CornerAd::TriggerShow)
      .Method("TriggerFail", &CornerAd::TriggerFail);
}

}  // namespace Zentor
