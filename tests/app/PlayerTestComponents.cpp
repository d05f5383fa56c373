/*
 * Gives the fixture scenes behaviours whose effects end up in the log, where the tests look for
 * them. The director compares the app time with its set points on each update and then loads a
 * scene, quits or announces, while the input watcher reports what the current frame's input holds.
 * Probe, pointer and reporter act when a script calls them. The registrations at the end tie names
 * to members, and through those names the script commands find them. Names and log texts are
 * matched word for word by the tests, so they have to change together.
 */
#include "PlayerTestComponents.h"

#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/xr/Sensors.h"
#include "services/ServicesConfig.h"

namespace kivra::test {

void PlayerTestProbe::Press() {
  ++presses;
  engine::Log::Info("probe pressed on " + gameObject()->name());
}

void PlayerTestProbe::SubmitText(const std::string& s) {
  label = s;
  engine::Log::Info("probe got text '" + s + "'");
}

void PlayerTestPointer::OnPointerClick() { engine::Log::Info("pointer clicked on " + gameObject()->name()); }

void PlayerTestDirector::Update() {
  const float now = engine::Time::realtimeSinceStartup();
  // The slack of 1e-4 makes up for rounding: after 30 frames of 1/60 second the time may come out
  // just under 0.5, and without it the load would happen one frame late. The loaded_ flag limits
  // this to one load, and a negative loadAt turns it off.
  if (!loaded_ && loadAt >= 0 && now >= loadAt - 1e-4f) {
    loaded_ = true;
    Load(scene);
  }
  // There is no flag here, so the request is repeated on each update from quitAt on, for as long
  // as the app still runs.
  if (quitAt >= 0 && now >= quitAt - 1e-4f) Quit();
  if (!announced_ && announceAt >= 0 && now >= announceAt - 1e-4f) {
    announced_ = true;
    engine::Log::Info(announce);
  }
}

void PlayerTestDirector::OnApplicationQuit() {
  char line[96];
  // The tests compare this text, with its three decimals and its frame count, to learn exactly
  // when a run ended.
  std::snprintf(line, sizeof line, "director quits at %.3f after %d frames",
                engine::Time::realtimeSinceStartupAsDouble(), engine::Time::frameCount());
  engine::Log::Info(line);
}

void PlayerTestDirector::Load(const std::string& name) { engine::Engine::Current().scenes().LoadScene(name); }

void PlayerTestDirector::Quit() { engine::Application::Quit(); }

void PlayerTestInputWatcher::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) engine::Log::Info("space went down");
  if (engine::Input::GetKeyUp(engine::KeyCode::Space)) engine::Log::Info("space went up");
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    engine::Touch t = engine::Input::GetTouch(i);
    // Only the first frame of a touch is logged, so a finger held down gives one line. The casts
    // drop the fraction: 200.5 is logged as 200.
    if (t.phase == engine::TouchPhase::Began)
      engine::Log::Info("tap began at " + std::to_string(static_cast<int>(t.position.x)) + "," +
                        std::to_string(static_cast<int>(t.position.y)));
  }
  if (engine::Input::GetMouseButtonDown(0)) engine::Log::Info("mouse went down");
}

void PlayerTestReporter::Report() {
  // Reads the options as the running app sees them, which shows that the command line got through
  // to the engine.
  const auto& launch = engine::Static<engine::LaunchOptions>();
  engine::Log::Info("launch profile='" + launch.profile + "' fps=" + std::to_string(launch.fps) +
                    " realtime=" + (launch.realtime ? "true" : "false") + " services='" + launch.servicesFile.string() +
                    "' data='" + launch.dataDir.string() + "'");
  const auto& s = engine::Sensors::state();
  char line[256];
  std::snprintf(line, sizeof line,
                "sensors gyro=%d enabled=%d attitude=(%g,%g,%g,%g) rate=(%g,%g,%g) accel=(%g,%g,%g) compass=%g",
                s.supportsGyroscope, s.gyro.enabled, s.gyro.attitude.x, s.gyro.attitude.y, s.gyro.attitude.z,
                s.gyro.attitude.w, s.gyro.rotationRate.x, s.gyro.rotationRate.y, s.gyro.rotationRate.z,
                s.acceleration.x, s.acceleration.y, s.acceleration.z, s.compass.magneticHeading);
  engine::Log::Info(line);
  engine::Log::Info("services extra=" + services::ServicesConfig::Section("extra").dump());
}

// The presses counter is left out on purpose of no script command: inspect does not list it, and
// tests read it directly from the object.
KIVRA_REGISTER_COMPONENT(PlayerTestProbe, engine::Behaviour) {
  type.Field("label", &PlayerTestProbe::label)
      .Field("count", &PlayerTestProbe::count)
      .Field("speed", &PlayerTestProbe::speed)
      .Field("flag", &PlayerTestProbe::flag)
      .Field("target", &PlayerTestProbe::target)
      .Method("Press", &PlayerTestProbe::Press)
      .Method("Add", &PlayerTestProbe::Add)
      .Method("Twice", &PlayerTestProbe::Twice)
      .Method("Half", &PlayerTestProbe::Half)
      .Method("Rename", &PlayerTestProbe::Rename)
      .Method("SetFlag", &PlayerTestProbe::SetFlag)
      .Method("Aim", &PlayerTestProbe::Aim)
      .Method("Describe", &PlayerTestProbe::Describe)
      .Method("SubmitText", &PlayerTestProbe::SubmitText);
}

// Naming the probe as the base lets PlayerTestProbe.label and PlayerTestProbe.Twice work on a
// derived object as well.
KIVRA_REGISTER_COMPONENT(PlayerTestDerived, PlayerTestProbe) { type.Field("extra", &PlayerTestDerived::extra); }

// With no Press registered, a click on this component has to fall back to OnPointerClick.
KIVRA_REGISTER_COMPONENT(PlayerTestPointer, engine::Behaviour) {
  type.Method("OnPointerClick", &PlayerTestPointer::OnPointerClick);
}

KIVRA_REGISTER_COMPONENT(PlayerTestLabel, engine::Behaviour) { type.Field("text", &PlayerTestLabel::text); }

KIVRA_REGISTER_COMPONENT(PlayerTestDirector, engine::Behaviour) {
  type.Field("scene", &PlayerTestDirector::scene)
      .Field("loadAt", &PlayerTestDirector::loadAt)
      .Field("quitAt", &PlayerTestDirector::quitAt)
      .Field("announce", &PlayerTestDirector::announce)
      .Field("announceAt", &PlayerTestDirector::announceAt)
      .Method("Load", &PlayerTestDirector::Load)
      .Method("Quit", &PlayerTestDirector::Quit);
}

// The body is empty because there is nothing to read or call, but the type still needs registering
// to be known by name.
KIVRA_REGISTER_COMPONENT(PlayerTestInputWatcher, engine::Behaviour) {}

KIVRA_REGISTER_COMPONENT(PlayerTestReporter, engine::Behaviour) { type.Method("Report", &PlayerTestReporter::Report); }

}  // namespace kivra::test
