/*
 * Turns two inputs into a scene load or an app exit: ClickRetry is reached through its registered
 * name, Update polls the keyboard once a frame, and neither keeps state between calls.
 */
#include "screens/catalogue/FetchFailedManager.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "screens/catalogue/FetchContent.h"

void FetchFailedManager::ClickRetry() { engine::Engine::Current().scenes().LoadScene(FetchContent::kSceneName); }

void FetchFailedManager::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
}

KIVRA_REGISTER_COMPONENT(FetchFailedManager, engine::Behaviour) {
  type.Method("ClickRetry", &FetchFailedManager::ClickRetry);
}
