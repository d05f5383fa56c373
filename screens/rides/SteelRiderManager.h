#pragma once
// The controller of the steel-rider scene, an older single ride that plays on its own once
// started, with a start screen and an end-of-ride screen on a timer.
//
// When the scene starts (a routine): the billboards show when ads are on; then
// - in VR: the start screen hides, time scale 1, and `showEndUITime` seconds of game time later
//   the end screen shows and "3dsteelrunner" is counted;
// - on the flat screen: time scale 0 (the ride stands behind the start screen), the end screen
//   hides, at the end of the frame the ride ads load, then `showEndUITime` seconds of game time
//   (so only once the ride runs) and the end screen shows only when VR is on by then;
// and "exclusive_Open" is sent. The VR button (`vrButton`) hides when VR is not supported.
//
// ClickStart(inVR) counts "3dsteelrunner", hides the start screen and starts the ride: in VR
// once VR is on (billboards, time scale 1); when VR cannot be switched on it falls back to the
// flat-screen start (time scale 1 and the touch events), so the ride never stays frozen.
// "Back" held leaves ("exit-vr" in VR, else ExitRide), once; ExitRide and ClickMoreRides load
// "channels-vr" in VR, else "menu". Leaving the scene sets the time scale back to 1.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "screens/rides/RideScene.h"

class SteelRiderManager : public engine::Behaviour {
 public:
  static constexpr const char* kDoneThatTag = "3dsteelrunner";

  engine::Ref<engine::GameObject> rootStartUI;
  float showEndUITime = 30.0f;
  engine::Ref<engine::GameObject> rootEndOfRideUI;
  // The objects of the scene's billboard ads.
  std::vector<engine::Ref<engine::GameObject>> billboards;
  // The start screen's VR button, hidden when VR is not supported.
  engine::Ref<engine::GameObject> vrButton;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ClickStart(bool inVR);
  void ClickMoreRides() { ExitRide(); }
  void ExitRide();
  void EnableBillboards();

  const RideExit& exit() const { return exit_; }

 private:
  engine::Routine StartRoutine();
  void StartOnFlatScreen();

  RideExit exit_;
};
