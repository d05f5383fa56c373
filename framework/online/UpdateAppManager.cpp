/*
 * Carries an update request across a scene change: the caller's two values go into process-wide
 * state, and the scene's component reads them back when it starts. The state is not cleared
 * afterwards, so opening the scene by another route shows the last request again, or a
 * recommendation if there was none.
 */
#include "framework/online/UpdateAppManager.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/ZtApi.h"
#include "services/device/Links.h"

namespace ZT::AppUpdates::Behaviours {

namespace {

struct UpdateAppState {
  bool required = false;
  std::string url;
};

UpdateAppState& State() { return engine::Static<UpdateAppState>(); }

void Track(const char* event) {
  // Without an analytics service the event is dropped, and the button still does its work.
  if (Zentor::IAnalyticsService* analytics = Zentor::ZtApi::Analytics()) analytics->TrackEvent(event);
}

}  // namespace

bool UpdateAppManager::required() { return State().required; }
std::string UpdateAppManager::url() { return State().url; }

void UpdateAppManager::OpenUpdateManager(bool required, const std::string& url) {
  // Stored before the load, because Start of the new scene reads these values to choose what to
  // show.
  State().required = required;
  State().url = url;
  engine::Engine::Current().scenes().LoadScene(kScene);
}

void UpdateAppManager::Start() {
  Track("request-app-update");
  // Exactly one of the two roots is switched on; a reference that is empty is skipped.
  if (engine::GameObject* go = rootRequired.get()) go->SetActive(required());
  if (engine::GameObject* go = rootRecommended.get()) go->SetActive(!required());
}

void UpdateAppManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
}

void UpdateAppManager::ClickUpdate() {
  Track("app-update-selected");
  // The selection is tracked even when there is no link to open.
  if (!url().empty()) services::Links::Open(url());
}

void UpdateAppManager::ClickSkip() {
  Track("app-update-skip");
  engine::Engine::Current().scenes().LoadScene(kMenuScene);
}

KIVRA_REGISTER_COMPONENT(UpdateAppManager, engine::Behaviour) {
  type.Field("rootRequired", &UpdateAppManager::rootRequired)
      .Field("rootRecommended", &UpdateAppManager::rootRecommended)
      .Method("ClickUpdate", &UpdateAppManager::ClickUpdate)
      .Method("ClickSkip", &UpdateAppManager::ClickSkip);
}

}  // namespace ZT::AppUpdates::Behaviours
