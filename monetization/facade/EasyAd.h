#pragma once
// Binds ad actions to a scene: scene buttons call its operations by name, and `actionAtStart`
// runs when the scene starts. Every operation does nothing until the framework's initialisation
// is done; a start action missed then is not run later.

#include "engine/core/Behaviour.h"
#include "monetization/facade/AdAction.h"

namespace Zentor {

class Ads;

class EasyAd : public engine::Behaviour {
 public:
  AdAction actionAtStart = AdAction::None;

  void Start() override;

  void CacheAd();
  void CacheRewardedVideo();
  void ShowAd();
  void ShowRewardedVideo();
  // Opens the more-games link through the device, when it is an http or https link.
  void ShowGetMoreGames();
  void CacheVRAd();
  // In VR a VR ad; otherwise the monoscopic form of one, when a VR provider offers it. VR is
  // the scene's VR viewer's stereo mode when the scene has a viewer, else the engine's XR switch.
  void ShowVRAd();

  // Whether ShowVRAd counts VR as on.
  static bool IsVROn();

 private:
  // The ad service once the framework's initialisation is done; none before.
  static Ads* ReadyAds();
};

// An empty component, kept so scenes that carry it load.
class EasyNativeAd : public engine::Behaviour {};

}  // namespace Zentor
