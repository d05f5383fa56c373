#pragma once
// The controller of a 3D ride scene: a ready-made coaster whose rider chooses VR or the flat
// screen, pulls the start lever (CartManager) and rides the circuit; each time the cart comes
// onto the scene's completion piece an end-of-ride menu offers to ride on or to leave.
//
// - When the scene starts: the screen stays lit, the mode choice ("@@select-mode@@") shows,
//   "@@back@@" and the end menu hide, tile ads hide without a gyroscope, the ad cube is dropped
//   unless "3dadcube_mode" is "on", the done-that tag is counted, the cart's position is frozen
//   (rotation free), the mode-choice ad cube shows, "exclusive_Open" is sent.
// - The start sequence (StartRide) runs on real time: 0.1 s, 0.1 s and, when VR had to be
//   switched on, 4 s more; then time scale 1, the ad cube or the end menu's close, and the
//   cart's OnStartRide.
// - The end menu shows on an arrival while it is armed, unless `skipComplete` arrivals are still
//   to be skipped; closing it starts the one re-arm routine (a routine already pending is
//   stopped first, and showing the menu stops it too), which arms the menu 20 s of game time
//   after the ride has started, so one lap shows it at most once.
// - "Back" held leaves: "exit-vr" in VR, else ExitRide ("channels-vr" in VR, else "menu"); the
//   scene is asked for once.
// - Leaving the scene sets the time scale back to 1.
// Missing pieces (no cart, no viewer, no head tracking without gyroscope, no cart manager, no
// marker objects) skip the steps that need them with a warning.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "screens/rides/RideScene.h"
#include "track/TrackCart.h"
#include "track/TrackPiece.h"

namespace Zentor {
class NoGyroHeadTracking;
}

class CartManager;

class Ride3DManager : public engine::Behaviour {
 public:
  static constexpr const char* kSelectModeName = "@@select-mode@@";
  static constexpr const char* kBackName = "@@back@@";
  static constexpr const char* kAdCubeSetting = "3dadcube_mode";
  static constexpr float kFirstWait = 0.1f;
  static constexpr float kSecondWait = 0.1f;
  static constexpr float kVRSwitchWait = 4.0f;
  static constexpr float kRearmDelay = 20.0f;

  std::string doneThatTag;
  // The objects of the in-scene ad cubes: shown at ride start when kept, and while the mode
  // choice is on screen.
  engine::Ref<engine::GameObject> adCube;
  engine::Ref<engine::GameObject> adCubeDuringUI;
  engine::Ref<track::TrackPiece> rideCompleteTrack;
  engine::Ref<engine::GameObject> rootCompleteMenu;
  int skipComplete = 0;

  engine::Ref<engine::GameObject> _rootSelectModeUI;
  engine::Ref<engine::GameObject> _rootSelectBackUI;
  bool _menuActivated = false;  // true: the end menu is disarmed
  engine::Ref<track::TrackCart> _cart;
  engine::Ref<Zentor::NoGyroHeadTracking> _accel;

  // Set by the menus before they load a ride scene: start in VR at once. Kept across loads.
  static bool autoStartInVR();
  static void SetAutoStartInVR(bool on);
  // What the menus do to open a ride scene: autoStartInVR = VR on, then the ad service's
  // before-ride step, which loads the scene.
  static void Open3DRide(const std::string& sceneName);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Bound to scene buttons.
  void StartRide(bool inVR);
  void ContinueRide() { CloseEndOfRideMenu(); }
  void StartRidingCart();
  void ExitRide();

  void ActivateEndOfRideMenu();
  void CloseEndOfRideMenu();
  void LoadBillboardAds(bool vrEnabled);

  bool IsStarting() const { return sequence_.running(); }
  bool IsRearmPending() const { return rearm_.running(); }
  const RideExit& exit() const { return exit_; }

 private:
  engine::Routine StartSequence(bool inVR);
  engine::Routine Rearm();
  engine::Routine LoadAdsAtEndOfFrame();
  void ResetViewer();
  void UnlockHorizontalAxis();
  void HoldCart(engine::RigidbodyConstraints constraints);

  engine::Coroutine sequence_;
  engine::Coroutine rearm_;
  RideExit exit_;
};
