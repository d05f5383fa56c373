#pragma once
// The controller of the scene "exit-vr": after 1.7 s of real time it returns to "menu",
// through the ad service when the setting "interstitialOnExitVR" is exactly "true".

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace Zentor {

class ExitVRManager : public engine::Behaviour {
 public:
  static constexpr const char* kMenuScene = "menu";
  static constexpr const char* kInterstitialSetting = "interstitialOnExitVR";
  static constexpr double kWaitSeconds = 1.7;

  void Start() override;

  // The scene change through the ad service, which may show an interstitial first; without an
  // ad service the scene is loaded directly.
  static void LoadSceneThroughAdService(const std::string& scene, bool useCooldown);

 private:
  engine::Routine ReturnToMenu();
};

}  // namespace Zentor
