/*
 * Controls the ride through the engine-wide time scale, where 0 holds it behind the start screen
 * and 1 lets it move. Start launches a routine that sets the first scale and then waits for the
 * end screen, while ClickStart releases a held ride on the VR or the flat-screen path. The two are
 * tied together by the wait, which counts game time and so advances only once the scale is 1.
 * Leaving goes through exit_, which Update and ExitRide share.
 */
#include "screens/rides/SteelRiderManager.h"

#include <string>

#include "engine/core/RefCodec.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "framework/core/ZtApi.h"
#include "framework/donethat/DoneThatAPI.h"
#include "framework/vr/VRSystem.h"
#include "monetization/adservice/AdService.h"
#include "monetization/analytics/Analytics.h"

void SteelRiderManager::Start() {
  if (!RideScene::IsVRSupported()) RideScene::Show(vrButton, false);
  StartCoroutine(StartRoutine());
}

engine::Routine SteelRiderManager::StartRoutine() {
  EnableBillboards();
  if (RideScene::IsVROn()) {
    RideScene::Show(rootStartUI, false);
    engine::Time::SetTimeScale(1.0f);
    co_await engine::WaitForSeconds(showEndUITime);
    RideScene::Show(rootEndOfRideUI, true);
    Zentor::DoneThatAPI::DoneThat(kDoneThatTag, true);
  } else {
    engine::Time::SetTimeScale(0.0f);
    RideScene::Show(rootEndOfRideUI, false);
    co_await engine::EndOfFrame();
    Zentor::AdService::LoadAds();
    co_await engine::WaitForSeconds(showEndUITime);
    // VR is asked again because ClickStart may have switched it on during the wait.
    if (RideScene::IsVROn()) RideScene::Show(rootEndOfRideUI, true);
  }
  // Both branches get here only after their wait, so a visitor who never leaves the start screen
  // does not send this event.
  Zentor::Analytics::TrackEvent("exclusive_Open");
}

// Shows but never hides: with ads off the objects keep the state they had. ClickStart repeats the
// call once VR is on.
void SteelRiderManager::EnableBillboards() {
  if (!Zentor::AdService::AreAdsEnabled()) return;
  for (const auto& billboard : billboards) RideScene::Show(billboard, true);
}

void SteelRiderManager::ClickStart(bool inVR) {
  Zentor::DoneThatAPI::DoneThat(kDoneThatTag, true);
  RideScene::Show(rootStartUI, false);
  Zentor::VRSystem* vr = Zentor::ZtApi::VR();
  if (inVR && vr) {
    // The callbacks test this reference before using it, since the answer may come after the
    // component is gone.
    engine::Ref<SteelRiderManager> self(this);
    auto started = [self](engine::Camera*) {
      if (!self) return;
      self->EnableBillboards();
      engine::Time::SetTimeScale(1.0f);
    };
    auto failed = [self](const std::string& reason) {
      if (!self) return;
      RideScene::Warn("VR could not be switched on (" + reason + "): the ride starts on the flat screen");
      // Without this the time scale would stay at 0 behind a start screen that is already hidden.
      self->StartOnFlatScreen();
    };
    vr->EnableVR(true, started, failed);
    Zentor::Analytics::TrackEvent("exclusive_playVR");
    Zentor::Analytics::TrackEvent("anyride_playVR");
  } else {
    if (inVR) RideScene::Warn("no VR system: the ride starts on the flat screen");
    StartOnFlatScreen();
  }
  Zentor::Analytics::TrackEvent("anyride_play");
}

void SteelRiderManager::StartOnFlatScreen() {
  engine::Time::SetTimeScale(1.0f);
  Zentor::Analytics::TrackEvent("exclusive_playTouch");
  Zentor::Analytics::TrackEvent("anyride_playTouch");
}

void SteelRiderManager::Update() { exit_.LeaveOnBack(); }

void SteelRiderManager::ExitRide() { exit_.Request(RideScene::MenuForMode()); }

// The scale outlives the scene, so leaving from the start screen would otherwise carry 0 into the
// next one.
void SteelRiderManager::OnDestroy() { engine::Time::SetTimeScale(1.0f); }

KIVRA_REGISTER_COMPONENT(SteelRiderManager, engine::Behaviour) {
  type.Field("rootStartUI", &SteelRiderManager::rootStartUI)
      .Field("showEndUITime", &SteelRiderManager::showEndUITime)
      .Field("rootEndOfRideUI", &SteelRiderManager::rootEndOfRideUI)
      .Field("billboards", &SteelRiderManager::billboards)
      .Field("vrButton", &SteelRiderManager::vrButton)
      .Method("ClickStart", &SteelRiderManager::ClickStart)
      .Method("ClickMoreRides", &SteelRiderManager::ClickMoreRides)
      .Method("ExitRide", &SteelRiderManager::ExitRide)
      .Method("EnableBillboards", &SteelRiderManager::EnableBillboards);
}
