/*
 * Forwards quitting and the data folder to the current engine, and keeps the target frame rate in
 * a static state object.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
struct ApplicationState {
  int targetFrameRate = -1;
};
}  // namespace

void Application::Quit() { Engine::Current().RequestQuit(); }
bool Application::quitRequested() { return Engine::Current().quitRequested(); }
// Uses CurrentOrNull, so it can be asked while no engine exists.
bool Application::isPlaying() { return Engine::CurrentOrNull() != nullptr; }
std::string Application::persistentDataPath() { return Engine::Current().dataDir().string(); }
int Application::targetFrameRate() { return Static<ApplicationState>().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { Static<ApplicationState>().targetFrameRate = fps; }

}  // namespace engine
