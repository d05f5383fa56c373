/*
 * Runs the station hold as a chain of two delayed steps. OnStartRide holds the cart and starts the
 * wait for the lever; OnPullLever starts the wait for the release. The chain ends by setting
 * rideHasStarted, which Ride3DManager polls before it re-arms its end-of-ride menu.
 */
#include "screens/rides/CartManager.h"

#include <string>
#include "engine/core/RefCodec.h"

#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "screens/rides/RideScene.h"
#include "track/TrackCart.h"

track::TrackCart* CartManager::cart() const { return GetComponent<track::TrackCart>(); }

// Freezes rotation as well as position, which is stricter than the FreezePosition hold
// Ride3DManager sets when the scene starts.
void CartManager::HoldFully() { RideScene::HoldCart(gameObject(), engine::RigidbodyConstraints::FreezeAll); }

void CartManager::Start() {
  HoldFully();
  RideScene::Show(rootLeverUI, false);
}

void CartManager::OnStartRide() {
  HoldFully();
  RideScene::EnableReticle(true);
  // A second start cancels the pending wait, so the lever's delay counts from the latest call.
  if (lever_) StopCoroutine(lever_);
  lever_ = StartCoroutine(ShowLeverLater());
}

engine::Routine CartManager::ShowLeverLater() {
  co_await engine::WaitForSeconds(kLeverDelay);
  RideScene::Show(rootLeverUI, true);
}

void CartManager::OnPullLever() {
  if (leverAnimation) leverAnimation->SetEnabled(true);
  RideScene::Show(rootLeverUI, false);
  RideScene::EnableReticle(false);
  // The lever is already hidden here, so the button is gone while the release is pending.
  StartCoroutine(ReleaseLater());
}

engine::Routine CartManager::ReleaseLater() {
  co_await engine::WaitForSeconds(kReleaseDelay);
  // Release first, then the flag: whoever sees rideHasStarted true can count on the release having
  // been asked for.
  RideScene::HoldCart(gameObject(), engine::RigidbodyConstraints::None);
  rideHasStarted = true;
  engine::Log::Info(std::string("[ride] the cart is released ") +
                    (RideScene::IsVROn() ? "in VR" : "on the flat screen"));
}

KIVRA_REGISTER_COMPONENT(CartManager, engine::Behaviour) {
  type.Field("rootLeverUI", &CartManager::rootLeverUI)
      .Field("leverAnimation", &CartManager::leverAnimation)
      .Field("rideHasStarted", &CartManager::rideHasStarted)
      .Method("OnStartRide", &CartManager::OnStartRide)
      .Method("OnPullLever", &CartManager::OnPullLever);
}
