/*
 * Launches the framework on the test harness with scripted web, analytics and remote configuration
 * services, then steps frames until a wanted state appears. Launch and LaunchScene script the
 * services before loading their scene, since the scene's objects may use them as soon as they
 * exist. LaunchWith edits a copy of the shipped startup scene and passes it on to LaunchScene.
 */
#include "framework/testkit/FrameworkTest.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/core/ZtApi.h"
#include "framework/settings/Settings.h"
#include "services/analytics/LocalAnalyticsPlatform.h"
#include "services/remoteconfig/LocalRemoteConfig.h"

namespace kivra::test {

namespace {
EngineHarness::Options WithOverlay(const ResourceOverlay& overlay) {
  EngineHarness::Options o;
  o.overlays = {overlay.dir()};
  return o;
}
}  // namespace

// The overlay is declared before the harness, so its folder exists when the options are built and
// outlasts the harness on destruction.
FrameworkTest::FrameworkTest() : h(WithOverlay(overlay)) {}

void FrameworkTest::Prepare() {
  web = &engine::WebFake::Install();
  web->Route(kSettingsRoute).Body(kMinimalSettings);
  services::LocalAnalyticsPlatform::Current().SetDelay(0);
  services::LocalRemoteConfig::Current().SetDelay(0.5);
  // Runs last, so a test's own routes and delays come after the defaults and web is already set.
  if (configure) configure();
}

void FrameworkTest::Launch() {
  Prepare();
  ASSERT_TRUE(h.LoadFirstScene());
}

engine::Json FrameworkTest::FrameworkComponent() {
  const engine::Json shipped = ResourceOverlay::Shipped("scenes/startup.json");
  // The object is found by name and only its first component is returned; without a match the
  // result is an empty object.
  for (const auto& o : shipped["objects"])
    if (o.value("name", "") == "[zentor]") return o["components"][0];
  return engine::Json::object();
}

void FrameworkTest::LaunchWith(const engine::Json& frameworkFields, const engine::Json& extraObjects) {
  engine::Json component = FrameworkComponent();
  // Each given field replaces the shipped value whole; nested objects are not merged.
  for (auto it = frameworkFields.begin(); it != frameworkFields.end(); ++it) component[it.key()] = it.value();
  engine::Json framework = {{"name", "[zentor]"}, {"components", {component}}, {"children", engine::Json::array()}};
  // The shipped scene's other objects (the game-input package's manager) come along.
  engine::Json scene = {{"objects", engine::Json::array()}};
  const engine::Json shipped = ResourceOverlay::Shipped("scenes/startup.json");
  // The replacement keeps its place in the list, and extra objects follow the shipped ones.
  for (const auto& o : shipped["objects"])
    scene["objects"].push_back(o.value("name", "") == "[zentor]" ? framework : o);
  for (const auto& o : extraObjects) scene["objects"].push_back(o);
  LaunchScene(scene);
}

void FrameworkTest::LaunchScene(const engine::Json& scene) {
  Prepare();
  ASSERT_TRUE(h.LoadSceneJson(scene.dump(), "startup", 0));
}

void FrameworkTest::Relaunch() { h.Relaunch(); }

bool FrameworkTest::StepUntilStarted(double seconds) {
  // Sixty frames make one virtual second, so the default 60 s allows 3600 frames; a fraction of a
  // frame is cut off.
  const int frames = static_cast<int>(seconds * 60);
  return h.StepUntil([&] { return ActiveScene() == "fetch-content"; }, frames);
}

bool FrameworkTest::StepUntilInitDone(double seconds) {
  return h.StepUntil([] { return Zentor::ZtApi::IsInitDone(); }, static_cast<int>(seconds * 60));
}

bool FrameworkTest::StepUntilLog(const std::string& text, double seconds) {
  return h.StepUntil([&] { return h.log().Contains(text); }, static_cast<int>(seconds * 60));
}

double FrameworkTest::Now() { return h.engine().time().realtimeSinceStartup; }

Zentor::Settings* FrameworkTest::SettingsObject() const {
  engine::GameObject* go = Child("[settings]");
  return go ? go->GetComponent<Zentor::Settings>() : nullptr;
}

std::string FrameworkTest::ActiveScene() {
  engine::Scene* s = h.engine().scenes().GetActiveScene();
  // The empty name lets callers compare scene names even while no scene is active.
  return s ? s->name() : std::string();
}

void FrameworkTest::GiveBasicConsent() { engine::PlayerPrefs::SetInt("zt.consent.basic", 1); }

}  // namespace kivra::test
