/*
 * Start gathers the scene's objects and freezes the cart, Update watches for Back, for the cart's
 * arrival and for the auto-start flag, and coroutines carry the steps that must wait.
 * StartSequence hands the cart over to CartManager, whose rideHasStarted flag Rearm waits on.
 * _menuActivated ties the end menu together: ActivateEndOfRideMenu sets it, Rearm clears it, and
 * Update looks for an arrival only while it is false.
 */
#include "screens/rides/Ride3DManager.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/RefCodec.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/xr/Sensors.h"
#include "framework/core/ZtApi.h"
#include "framework/donethat/DoneThatAPI.h"
#include "framework/settings/Settings.h"
#include "framework/vr/NoGyroHeadTracking.h"
#include "framework/vr/UniversalVRViewer.h"
#include "framework/vr/VRSystem.h"
#include "monetization/adservice/AdService.h"
#include "monetization/analytics/Analytics.h"
#include "screens/rides/CartManager.h"
#include "screens/rides/RideAdPieces.h"

namespace {
// Kept outside the component because the flag is set in one scene and read by the manager of the
// next.
struct RideStatics {
  bool autoStartInVR = false;
};
}  // namespace

bool Ride3DManager::autoStartInVR() { return engine::Static<RideStatics>().autoStartInVR; }
void Ride3DManager::SetAutoStartInVR(bool on) { engine::Static<RideStatics>().autoStartInVR = on; }

void Ride3DManager::Open3DRide(const std::string& sceneName) {
  // Must be set before the ad step, which loads the scene whose manager reads the flag in Update.
  SetAutoStartInVR(RideScene::IsVROn());
  Zentor::AdService::TryShowAdBeforeRide(true, sceneName);
}

void Ride3DManager::Start() {
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);

  _rootSelectModeUI = engine::Ref<engine::GameObject>(RideScene::FindByName(kSelectModeName));
  // Unlike the mode choice, a missing back object brings no warning; Show simply skips it.
  _rootSelectBackUI = engine::Ref<engine::GameObject>(RideScene::FindByName(kBackName));
  if (!_rootSelectModeUI) RideScene::Warn(std::string("no '") + kSelectModeName + "' object in the scene");
  RideScene::Show(_rootSelectBackUI, false);

  // Has to be found before HoldCart below, which does nothing while _cart is empty.
  _cart = engine::Ref<track::TrackCart>(engine::FindObjectOfType<track::TrackCart>());
  if (!_cart) RideScene::Warn("no track cart in the scene: the cart is neither held nor watched");
  _accel = engine::Ref<Zentor::NoGyroHeadTracking>(engine::FindObjectOfType<Zentor::NoGyroHeadTracking>(true));
  if (!engine::Sensors::supportsGyroscope()) RideAdPieces::HideTileAds();

  if (!rootCompleteMenu) RideScene::Warn("no end-of-ride menu in the scene");
  RideScene::Show(rootCompleteMenu, false);

  Zentor::Settings* settings = Zentor::ZtApi::Settings();
  // Missing settings count as "off", the same as a missing variable.
  const std::string cubeMode = settings ? settings->GetVariable(kAdCubeSetting, "off") : "off";
  // Dropping the reference is what later sends StartSequence into its CloseEndOfRideMenu branch;
  // adCubeDuringUI is not affected.
  if (cubeMode != "on") adCube.reset();

  if (!doneThatTag.empty()) Zentor::DoneThatAPI::DoneThat(doneThatTag, true);
  HoldCart(engine::RigidbodyConstraints::FreezePosition);
  RideScene::Show(adCubeDuringUI, true);
  Zentor::Analytics::TrackEvent("exclusive_Open");
}

void Ride3DManager::Update() {
  exit_.LeaveOnBack();
  // The cart can stay on the completion piece for many frames; _menuActivated makes that a single
  // arrival. The reference to the piece is tested first, so a scene without one does not match a
  // cart that has no current track.
  if (!_menuActivated && _cart && rideCompleteTrack && _cart->GetCurrentTrack() == rideCompleteTrack.get())
    ActivateEndOfRideMenu();
  if (autoStartInVR()) {
    // Cleared before the start, so the request is used once and does not start the ride again next
    // frame or in the next scene.
    SetAutoStartInVR(false);
    StartRide(true);
  }
}

// The time scale is static engine state that outlives this object, so it is put back here for the
// next scene.
void Ride3DManager::OnDestroy() { engine::Time::SetTimeScale(1.0f); }

void Ride3DManager::StartRide(bool inVR) {
  if (sequence_.running()) return;  // one start at a time
  sequence_ = StartCoroutine(StartSequence(inVR));
}

// The waits use real time so that a time scale of 0 cannot stall them; the scale becomes 1 only
// near the end. On the flat screen, or with VR already on, they add up to 0.2 s; when VR has to be
// switched on, to 4.2 s.
engine::Routine Ride3DManager::StartSequence(bool inVR) {
  RideScene::Show(_rootSelectModeUI, false);
  RideScene::Show(adCubeDuringUI, false);
  Zentor::Analytics::TrackEvent(inVR ? "exclusive_playVR" : "exclusive_playTouch");
  Zentor::Analytics::TrackEvent(inVR ? "anyride_playVR" : "anyride_playTouch");
  Zentor::Analytics::TrackEvent("anyride_play");
  co_await engine::WaitForSecondsRealtime(kFirstWait);

  ResetViewer();
  bool switchedOn = false;
  if (inVR) {
    Zentor::VRSystem* vr = Zentor::ZtApi::VR();
    if (!vr) {
      RideScene::Warn("no VR system: the ride starts without switching VR on");
    } else if (vr->IsVREnabled()) {
      UnlockHorizontalAxis();
    } else {
      // Remembers that this run asked for the switch, so the long wait below is skipped when VR
      // was already on.
      switchedOn = true;
      // VR may report back after the scene has been left, so the callback holds a Ref and tests
      // it.
      engine::Ref<Ride3DManager> self(this);
      vr->EnableVR(true, [self](engine::Camera*) {
        if (self) self->UnlockHorizontalAxis();
      });
    }
    RideScene::Show(_rootSelectBackUI, false);
  }
  LoadBillboardAds(RideScene::IsVROn());
  co_await engine::WaitForSecondsRealtime(kSecondWait);
  if (switchedOn) co_await engine::WaitForSecondsRealtime(kVRSwitchWait);

  engine::Time::SetTimeScale(1.0f);
  // With a kept ad cube the end menu is not closed here, so the cart stays held and no re-arm
  // starts; otherwise the close does both.
  if (adCube)
    RideScene::Show(adCube, true);
  else
    CloseEndOfRideMenu();
  // Must come after the close above, which releases the cart and turns the reticle off;
  // OnStartRide holds the cart again and turns the reticle back on for the lever.
  if (auto* cartManager = engine::FindObjectOfType<CartManager>())
    cartManager->OnStartRide();
  else
    RideScene::Warn("no cart manager in the scene: there is no lever to pull");
  engine::Log::Info(std::string("[ride] the ride starts ") + (inVR ? "in VR" : "on the flat screen"));
}

// Zeroes the local pose, so the viewer sits exactly at its parent's position and rotation.
void Ride3DManager::ResetViewer() {
  Zentor::UniversalVRViewer* viewer = Zentor::UniversalVRViewer::instance();
  if (!viewer) {
    RideScene::Warn("no VR viewer in the scene: the view is not reset");
    return;
  }
  viewer->transform()->SetLocalPosition(engine::Vector3::zero);
  viewer->transform()->SetLocalRotation(engine::Quaternion::identity);
}

void Ride3DManager::UnlockHorizontalAxis() {
  if (!_accel) {
    RideScene::Warn("no head tracking without gyroscope in the scene: nothing to unlock");
    return;
  }
  _accel->lockHorizontalAxis = false;
}

void Ride3DManager::HoldCart(engine::RigidbodyConstraints constraints) {
  if (_cart) RideScene::HoldCart(_cart->gameObject(), constraints);
}

// The argument has no effect: manual billboards load the same way in both modes.
void Ride3DManager::LoadBillboardAds(bool /*vrEnabled*/) { RideAdPieces::LoadManualBillboards(); }

void Ride3DManager::ActivateEndOfRideMenu() {
  // Set even when the arrival is skipped, so one pass over the piece lowers skipComplete once and
  // not once per frame.
  _menuActivated = true;
  // With skipComplete 1, the first call only counts down to 0; the next shows the menu and leaves
  // -1, and from then on each call shows it.
  if (skipComplete <= 0) {
    // A re-arm still pending would clear _menuActivated while the menu is open, and Update would
    // then take the waiting cart for a new arrival.
    if (rearm_) StopCoroutine(rearm_);
    rearm_ = {};
    RideScene::Show(rootCompleteMenu, true);
    HoldCart(engine::RigidbodyConstraints::FreezePosition);
    RideScene::EnableReticle(true);
    engine::Log::Info(std::string("[ride] the end-of-ride menu shows ") +
                      (RideScene::IsVROn() ? "in VR" : "on the flat screen"));
  }
  // The count keeps falling below zero, so this stops it at the smallest int, where one more
  // decrement would overflow.
  if (skipComplete > std::numeric_limits<int>::min()) --skipComplete;
}

// Leaves _menuActivated as it is, so a cart still standing on the completion piece does not bring
// the menu straight back; Rearm clears it later.
void Ride3DManager::CloseEndOfRideMenu() {
  RideScene::Show(rootCompleteMenu, false);
  HoldCart(engine::RigidbodyConstraints::None);
  RideScene::EnableReticle(false);
  // Replaces a pending re-arm, so the delay counts from the latest close.
  if (rearm_) StopCoroutine(rearm_);
  rearm_ = StartCoroutine(Rearm());
}

engine::Routine Ride3DManager::Rearm() {
  engine::Ref<CartManager> cartManager(engine::FindObjectOfType<CartManager>());
  if (!cartManager) RideScene::Warn("no cart manager in the scene: the end menu re-arms without waiting for the ride");
  // Also true once the cart manager is destroyed, so the wait cannot hang on a lost object. On the
  // first start the flag turns true after the lever is pulled; once it is set, a later close waits
  // only the 20 s.
  auto started = [cartManager] { return !cartManager || cartManager->rideHasStarted; };
  co_await engine::WaitUntil(started);
  co_await engine::WaitForSeconds(kRearmDelay);
  _menuActivated = false;
}

void Ride3DManager::StartRidingCart() {
  CloseEndOfRideMenu();
  // The cart is let go at once, and the ad loading is put off to the end of the frame.
  StartCoroutine(LoadAdsAtEndOfFrame());
}

engine::Routine Ride3DManager::LoadAdsAtEndOfFrame() {
  co_await engine::EndOfFrame();
  Zentor::AdService::LoadAds();
}

// The target is chosen at the moment of the call; if Back has already asked for a scene, this
// request is dropped.
void Ride3DManager::ExitRide() { exit_.Request(RideScene::MenuForMode()); }

KIVRA_REGISTER_COMPONENT(Ride3DManager, engine::Behaviour) {
  type.Field("doneThatTag", &Ride3DManager::doneThatTag)
      .Field("adCube", &Ride3DManager::adCube)
      .Field("adCubeDuringUI", &Ride3DManager::adCubeDuringUI)
      .Field("rideCompleteTrack", &Ride3DManager::rideCompleteTrack)
      .Field("rootCompleteMenu", &Ride3DManager::rootCompleteMenu)
      .Field("skipComplete", &Ride3DManager::skipComplete)
      .Field("_rootSelectModeUI", &Ride3DManager::_rootSelectModeUI)
      .Field("_rootSelectBackUI", &Ride3DManager::_rootSelectBackUI)
      .Field("_menuActivated", &Ride3DManager::_menuActivated)
      .Field("_cart", &Ride3DManager::_cart)
      .Field("_accel", &Ride3DManager::_accel)
      .Method("StartRide", &Ride3DManager::StartRide)
      .Method("ContinueRide", &Ride3DManager::ContinueRide)
      .Method("StartRidingCart", &Ride3DManager::StartRidingCart)
      .Method("ExitRide", &Ride3DManager::ExitRide)
      .Method("ActivateEndOfRideMenu", &Ride3DManager::ActivateEndOfRideMenu)
      .Method("CloseEndOfRideMenu", &Ride3DManager::CloseEndOfRideMenu)
      .Method("LoadBillboardAds", &Ride3DManager::LoadBillboardAds)
      .Method("IsStarting", &Ride3DManager::IsStarting)
      .Method("IsRearmPending", &Ride3DManager::IsRearmPending);
}
