#pragma once
// Shared set-up of the VR tests: a launch of the framework with a changed build profile (the
// framework's ready action off, so the test's scenes stay), scenes with a main camera, a VR
// viewer and a reticle, and a reticle that records how it was switched.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Json.h"
#include "framework/testkit/FrameworkTest.h"
#include "framework/vr/IVRReticle.h"

namespace engine {
class Camera;
}
namespace Zentor {
class VRSystem;
}

namespace kivra::test {

class TestReticle : public engine::Behaviour, public Zentor::IVRReticle {
 public:
  void EnableCrosshair(bool turnOn) override { calls.push_back(turnOn); }
  bool shown() const { return calls.empty() || calls.back(); }
  std::vector<bool> calls;
};

class VRTest : public FrameworkTest {
 protected:
  // Launches with the shipped main profile changed by `profile`, and steps until the VR
  // service has started.
  void LaunchVR(const engine::Json& profile = engine::Json::object());
  Zentor::VRSystem* vr();

  // A scene with "Main Camera" (tagged, with a camera) holding a child "Reticle"; with
  // `startMode` the camera carries a UniversalVRViewer in that mode.
  static engine::Json VRScene(const std::string& startMode = "",
                              const engine::Json& viewerFields = engine::Json::object());
  void LoadVRScene(const std::string& startMode = "", const std::string& name = "vr-scene",
                   const engine::Json& viewerFields = engine::Json::object());

  engine::Camera* MainCamera();
  TestReticle* Reticle();

  // Callbacks of one switch, as text: "ok" or "failed: <reason>".
  std::vector<std::string> results;
  void Switch(bool turnOn);
};

}  // namespace kivra::test
