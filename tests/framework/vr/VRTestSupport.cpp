/*
 * Launches the app for the VR tests, builds a small camera scene and asks for stereo switches.
 * LaunchVR comes first, since the other calls rely on a running engine and Switch needs the
 * service. Scenes are put together as JSON and loaded through the harness. The answers to Switch
 * collect in results as text, which the tests read back in order.
 */
#include "VRTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/Screen.h"
#include "engine/rendering/Camera.h"
#include "framework/core/ZtApi.h"
#include "framework/vr/VRSystem.h"

namespace kivra::test {

KIVRA_REGISTER_COMPONENT(TestReticle, engine::Behaviour) {}

void VRTest::LaunchVR(const engine::Json& profile) {
  // The profile must be written before the launch that reads it.
  overlay.WriteProfile("Kivra_GooglePlay", profile);
  LaunchWith({{"actionReady", "Nothing"}});
  ASSERT_TRUE(StepUntilInitDone());
  h.Step();  // the VR service's Start
  ASSERT_NE(vr(), nullptr);
}

Zentor::VRSystem* VRTest::vr() { return Zentor::ZtApi::VR(); }

engine::Json VRTest::VRScene(const std::string& startMode, const engine::Json& viewerFields) {
  engine::Json components =
      engine::Json::array({{{"type", "Camera"}, {"cullingMask", 7}, {"clearFlags", "SolidColor"}}});
  // An empty start mode leaves the viewer out, which gives a scene with a plain main camera.
  if (!startMode.empty()) {
    engine::Json viewer = {
        {"type", "UniversalVRViewer"}, {"startMode", startMode}, {"defaultReticle", "Main Camera/Reticle"}};
    // The caller's fields come last and replace the defaults above.
    for (auto it = viewerFields.begin(); it != viewerFields.end(); ++it) viewer[it.key()] = it.value();
    components.push_back(viewer);
  }
  engine::Json camera = {
      {"name", "Main Camera"},
      {"tag", "MainCamera"},
      {"components", components},
      {"children", engine::Json::array({{{"name", "Reticle"}, {"components", {{{"type", "TestReticle"}}}}}})}};
  return {{"objects", engine::Json::array({camera})}};
}

void VRTest::LoadVRScene(const std::string& startMode, const std::string& name, const engine::Json& viewerFields) {
  ASSERT_TRUE(h.LoadSceneJson(VRScene(startMode, viewerFields).dump(), name));
}

engine::Camera* VRTest::MainCamera() { return engine::Camera::main(); }

TestReticle* VRTest::Reticle() {
  engine::GameObject* go = engine::GameObject::Find("Main Camera/Reticle");
  return go ? go->GetComponent<TestReticle>() : nullptr;
}

void VRTest::Switch(bool turnOn) {
  // The callbacks hold this fixture, so the answer must arrive while the test is alive.
  vr()->EnableVR(
      turnOn, [this](engine::Camera*) { results.push_back("ok"); },
      [this](const std::string& reason) { results.push_back("failed: " + reason); });
}

}  // namespace kivra::test
