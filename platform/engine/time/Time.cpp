/*
 * Reads and changes the current engine's TimeState on behalf of app code. Getters look the state
 * up at every call and keep nothing themselves; the setters write through mutableTime(). Times are
 * held as doubles and mostly narrowed to float on return, so the AsDouble getters keep precision
 * over long runs. The two step setters together keep maximumDeltaTime at or above fixedDeltaTime.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

namespace {
const TimeState& T() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() { return static_cast<float>(T().inFixedStep ? T().fixedDeltaTime : T().deltaTime); }
float Time::smoothDeltaTime() { return static_cast<float>(T().smoothDeltaTime); }
float Time::unscaledDeltaTime() { return static_cast<float>(T().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(T().time); }
double Time::timeAsDouble() { return T().time; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
double Time::realtimeSinceStartupAsDouble() { return T().realtimeSinceStartup; }
float Time::timeScale() { return static_cast<float>(T().timeScale); }
// A negative scale is stored as 0.
void Time::SetTimeScale(float scale) { Engine::Current().mutableTime().timeScale = scale < 0 ? 0.0 : scale; }
int Time::frameCount() { return static_cast<int>(T().frameCount); }
float Time::fixedDeltaTime() { return static_cast<float>(T().fixedDeltaTime); }
void Time::SetFixedDeltaTime(float step) {
  if (!(step > 0) || !std::isfinite(step)) return;
  TimeState& t = Engine::Current().mutableTime();
  t.fixedDeltaTime = std::max(static_cast<double>(step), TimeState::kMinFixedDeltaTime);
  // A longer step pulls the maximum up: a step of 0.5 raises the default 1/3 to 0.5.
  t.maximumDeltaTime = std::max(t.maximumDeltaTime, t.fixedDeltaTime);
}
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::maximumDeltaTime() { return static_cast<float>(T().maximumDeltaTime); }
void Time::SetMaximumDeltaTime(float seconds) {
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  TimeState& t = Engine::Current().mutableTime();
  // With a fixed step of 0.02, asking for 0.01 stores 0.02.
  t.maximumDeltaTime = std::max(static_cast<double>(seconds), t.fixedDeltaTime);
}
bool Time::inFixedTimeStep() { return T().inFixedStep; }

}  // namespace engine
