/*
 * Waits in a coroutine begun at start, then loads the menu scene, either through the ad service or
 * straight through the scene manager.
 */
#include "framework/vr/ExitVRManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/IAdsService.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/Settings.h"

namespace Zentor {

void ExitVRManager::Start() { StartCoroutine(ReturnToMenu(), "ReturnToMenu"); }

engine::Routine ExitVRManager::ReturnToMenu() {
  // Real time keeps the wait the same length whatever the time scale is.
  co_await engine::WaitForSecondsRealtime(kWaitSeconds);
  Settings* settings = ZtApi::Settings();
  // Without a settings object the text is "false", and the comparison below is exact, so "True" or
  // "1" also takes the direct load.
  const std::string interstitial = settings ? settings->GetVariable(kInterstitialSetting, "false") : "false";
  if (interstitial == "true")
    LoadSceneThroughAdService(kMenuScene, false);
  else
    engine::Engine::Current().scenes().LoadScene(kMenuScene);
}

void ExitVRManager::LoadSceneThroughAdService(const std::string& scene, bool useCooldown) {
  if (IAdsService* ads = ZtApi::Ads())
    ads->LoadScene(scene, useCooldown);
  else
    engine::Engine::Current().scenes().LoadScene(scene);
}

KIVRA_REGISTER_COMPONENT(ExitVRManager, engine::Behaviour) {}

}  // namespace Zentor
