#pragma once
// A launch of the app's framework on a virtual clock, with the outside services scripted: the
// analytics platform answers at once (available, on its own thread), the remote configuration
// answers after 0.5 s, the web fake serves a settings file for the shipped profile's URL.
// Tests change any of it in Configure (run before every launch) or before Launch().

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/web/WebFake.h"
#include "framework/testkit/ResourceOverlay.h"
#include "support/EngineHarness.h"

namespace Zentor {
class Settings;
}

namespace kivra::test {

class FrameworkTest : public ::testing::Test {
 protected:
  static constexpr const char* kSettingsRoute = "asset:///online/settings.xml*";
  static constexpr const char* kMinimalSettings = "<settings><properties/></settings>";

  FrameworkTest();

  // Runs before each launch, after the engine started (default scripting already applied).
  std::function<void()> configure;

  // The shipped first scene, or a first scene with the framework object's fields changed (and
  // more objects beside it).
  void Launch();
  void LaunchWith(const engine::Json& frameworkFields, const engine::Json& extraObjects = engine::Json::array());
  // A first scene given whole.
  void LaunchScene(const engine::Json& scene);
  // The shipped framework object's component data.
  static engine::Json FrameworkComponent();
  // Quits and starts again on the same data folder (not loading a scene).
  void Relaunch();

  // Steps until the start scene is loaded, or `seconds` have passed; true when it loaded.
  bool StepUntilStarted(double seconds = 60);
  bool StepUntilInitDone(double seconds = 60);
  bool StepUntilLog(const std::string& text, double seconds = 60);

  double Now();
  engine::GameObject* Framework() const { return h.Find("[zentor]"); }
  engine::GameObject* Child(const std::string& name) const { return h.Find("[zentor]/" + name); }
  Zentor::Settings* SettingsObject() const;
  std::string ActiveScene();

  static void GiveBasicConsent();

  engine::WebFake* web = nullptr;
  ResourceOverlay overlay;
  EngineHarness h;

 protected:
  // The per-launch scripting (LaunchWith and LaunchScene do it).
  void Prepare();
};

}  // namespace kivra::test
