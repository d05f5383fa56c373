#include "framework/startup/StartupUI.h"

#include "engine/core/Reflect.h"
#include "framework/core/ZtApi.h"

namespace Zentor {

namespace {

bool SelfAndParentsActive(const engine::GameObject* go) {
  for (; go; go = go->parent())
    if (!go->activeSelf()) return false;
  return true;
}

}  // namespace

void StartupUI::Init() {
  if (engine::GameObject* loading = loadingRoot.get()) loading->SetActive(false);
  if (engine::GameObject* msg = msgRoot.get()) msg->SetActive(false);
}

void StartupUI::ActiveLoading(bool active) {
  if (engine::GameObject* loading = loadingRoot.get()) loading->SetActive(active);
}

void StartupUI::EnterVRMode() { vrEnabled = true; }

void StartupUI::TryActivateMessage() {
  if (engine::GameObject* msg = msgRoot.get()) msg->SetActive(false);
  DoActionReady();
  Close(1.0f);
}

void StartupUI::DoActionReady() {
  if (ZtApi* framework = ZtApi::instance()) framework->DoActionReady();
}

void StartupUI::Close(float delay) { engine::Destroy(gameObject(), delay > 0 ? delay : 0.0f); }

StartupUI* StartupUI::FindInScene() {
  // Objects of a scene still being woken are not active yet, so look at their own flags.
  for (StartupUI* ui : engine::FindObjectsOfType<StartupUI>(true))
    if (!ui->IsDestroyRequested() && !ui->gameObject()->IsDestroyRequested() && SelfAndParentsActive(ui->gameObject()))
      return ui;
  return nullptr;
}

KIVRA_REGISTER_COMPONENT(StartupUI, engine::Behaviour) {
  type.Field("gotoScene", &StartupUI::gotoScene)
      .Field("loadingRoot", &StartupUI::loadingRoot)
      .Field("msgRoot", &StartupUI::msgRoot)
      .Method("Init", &StartupUI::Init)
      .Method("ActiveLoading", &StartupUI::ActiveLoading)
      .Method("EnterVRMode", &StartupUI::EnterVRMode)
      .Method("TryActivateMessage", &StartupUI::TryActivateMessage)
      .Method("DoActionReady", &StartupUI::DoActionReady)
      .Method("Close", &StartupUI::Close);
}

}  // namespace Zentor
