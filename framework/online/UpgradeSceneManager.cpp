/*
 * Start launches a routine that waits and then loads the next scene, needing no input.
 */
#include "framework/online/UpgradeSceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/ZtApi.h"
#include "framework/vr/VRSystem.h"

namespace ZT::AppUpdates::Behaviours {

void UpgradeSceneManager::Start() { StartCoroutine(WaitThenLeave(), "WaitThenLeave"); }

engine::Routine UpgradeSceneManager::WaitThenLeave() {
  co_await engine::WaitForSecondsRealtime(kWaitSeconds);
  // VR is queried after the wait, so the mode at the moment of leaving decides; without a VR
  // system the menu is loaded.
  Zentor::VRSystem* vr = Zentor::ZtApi::VR();
  engine::Engine::Current().scenes().LoadScene(vr && vr->IsVREnabled() ? "channels-vr" : "menu");
}

KIVRA_REGISTER_COMPONENT(UpgradeSceneManager, engine::Behaviour) {}

}  // namespace ZT::AppUpdates::Behaviours
