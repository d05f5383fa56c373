#pragma once
// On a ride scene's cart: holds the cart in its station until the rider pulls the start lever.
// When the ride starts (OnStartRide) the cart is held fully, the reticle comes on and the lever
// shows 5 s of game time later; pulling it (OnPullLever) plays the lever, hides it, switches the
// reticle off and 1 s of game time later releases the cart. A cart without a Rigidbody cannot be
// held: those steps are skipped with a warning.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Animation.h"

namespace track {
class TrackCart;
}

class CartManager : public engine::Behaviour {
 public:
  static constexpr float kLeverDelay = 5.0f;
  static constexpr float kReleaseDelay = 1.0f;

  engine::Ref<engine::GameObject> rootLeverUI;
  engine::Ref<engine::Animation> leverAnimation;
  bool rideHasStarted = false;

  void Start() override;

  // Called by the ride's start sequence.
  void OnStartRide();
  // Bound to the lever's button.
  void OnPullLever();

  track::TrackCart* cart() const;

 private:
  engine::Routine ShowLeverLater();
  engine::Routine ReleaseLater();
  void HoldFully();

  engine::Coroutine lever_;
};
