// The VR service: the runtime started once, before the first switch if need be; switches
// deferred while one runs; the VR camera and head; the scene-change notice.

#include <gtest/gtest.h>

#include "VRTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/rendering/Camera.h"
#include "engine/time/Time.h"
#include "engine/xr/XRSettings.h"
#include "framework/vr/UniversalVRViewer.h"
#include "framework/vr/VRSystem.h"
#include "framework/vr/VRSystemRuntimeBase.h"

namespace kivra::test {
namespace {

using Zentor::VRSystem;

// A runtime that writes down what it is asked.
class RecordingRuntime : public Zentor::VRSystemRuntimeBase {
 public:
  // The log is borrowed from the test, so it has to outlive the last call made to this runtime.
  explicit RecordingRuntime(std::vector<std::string>* log) : log_(log) {}
  void Start(engine::Camera* cam) override { log_->push_back("Start " + Name(cam)); }
  void EnableVR(bool turnOn, Zentor::VRSucceeded succeeded, Zentor::VRFailed) override {
    log_->push_back(turnOn ? "EnableVR on" : "EnableVR off");
    // The answer is given inside the call, with no camera. The callback may be empty, since a
    // switch can be asked for without one.
    if (succeeded) succeeded(nullptr);
  }
  void OnSceneChange(engine::Camera* camera) override { log_->push_back("OnSceneChange " + Name(camera)); }

 private:
  static std::string Name(engine::Camera* c) { return c ? c->gameObject()->name() : "none"; }
  std::vector<std::string>* log_;
};

class VRSystemTest : public VRTest {};

TEST_F(VRSystemTest, ASwitchBeforeTheServiceStartsRunsTheRuntimesStartFirstAndOnlyOnce) {
  LaunchVR();
  LoadVRScene();
  std::vector<std::string> log;
  // A second service beside the app's own gives the test one whose start has not run yet, because
  // components start on a later step.
  VRSystem* fresh = engine::GameObject::Create("[vr-2]")->AddComponent<VRSystem>();
  fresh->UseRuntime(std::make_unique<RecordingRuntime>(&log));
  // No step has passed, so the switch itself must start the runtime, with the camera already in
  // the scene, before passing the request on.
  fresh->EnableVR(true);
  EXPECT_EQ(log, (std::vector<std::string>{"Start Main Camera", "EnableVR on"}));
  // The service's own start runs now and must see that the runtime was started earlier; a second
  // "Start" would show in the log below.
  h.Step(2);  // the component's own start
  fresh->EnableVR(false);
  EXPECT_EQ(log, (std::vector<std::string>{"Start Main Camera", "EnableVR on", "EnableVR off"}));
}

TEST_F(VRSystemTest, TheServiceStartsTheRuntimeWhenItStarts) {
  LaunchVR();
  LoadVRScene();
  std::vector<std::string> log;
  VRSystem* fresh = engine::GameObject::Create("[vr-2]")->AddComponent<VRSystem>();
  fresh->UseRuntime(std::make_unique<RecordingRuntime>(&log));
  // No switch is asked for here, so the single entry can come only from the service's own start.
  h.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"Start Main Camera"}));
}

TEST_F(VRSystemTest, SwitchesAskedForDuringASwitchEachRunAtTheFirstIdleEndOfFrame) {
  LaunchVR();  // the shipped profile: cardboard
  std::vector<std::pair<std::string, int>> done;
  // Each callback notes its label and the frame in which it was answered, so both the order and
  // the timing of the three switches can be compared.
  auto record = [&done](const std::string& what) {
    return [&done, what](engine::Camera*) { done.emplace_back(what, engine::Time::frameCount()); };
  };
  vr()->EnableVR(true, record("first on"));
  ASSERT_TRUE(vr()->IsSwitchingMode()) << "the switch's first step runs inside the call";
  // Both requests arrive while the first is still running, so they have to wait for it and keep
  // their order.
  vr()->EnableVR(true, record("second on"));
  vr()->EnableVR(false, record("then off"));
  ASSERT_TRUE(h.StepUntil([&] { return done.size() == 3; }, 300));
  EXPECT_EQ(done[0].first, "first on");
  EXPECT_EQ(done[1].first, "second on");
  EXPECT_EQ(done[1].second, done[0].second) << "stereo already on: answered at that frame's end";
  EXPECT_EQ(done[2].first, "then off");
  EXPECT_GT(done[2].second, done[1].second) << "the third started its own switch at that frame's end";
  EXPECT_FALSE(vr()->IsVREnabled());
  // The second request left no trace here: stereo was already on, so "cardboard" was loaded once,
  // and "None" belongs to the switch off.
  EXPECT_EQ(engine::XRSettings::state().loadRequests, (std::vector<std::string>{"cardboard", "None"}));
}

TEST_F(VRSystemTest, TheVRCameraIsTheViewersElseTheMainCamera) {
  LaunchVR();
  LoadVRScene();
  EXPECT_EQ(vr()->GetVRCamera(), MainCamera());
  // Falling back to the main camera does not supply a head; without a viewer that stays null.
  EXPECT_EQ(vr()->GetHeadTransform(), nullptr);

  // Both cameras are present, and only the other one carries the MainCamera tag. The viewer must
  // win over the tag.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Rig", "components": [{"type": "Camera"}, {"type": "UniversalVRViewer"}]}]})"));
  engine::GameObject* rig = h.Find("Rig");
  EXPECT_EQ(vr()->GetVRCamera(), rig->GetComponent<engine::Camera>());
  EXPECT_EQ(vr()->GetHeadTransform(), rig->transform());

  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})"));
  // The viewer's static instance is cleared along with its scene, so no pointer into the old scene
  // is left, and the camera lookup finds nothing to fall back on.
  EXPECT_EQ(Zentor::UniversalVRViewer::instance(), nullptr);
  EXPECT_EQ(vr()->GetVRCamera(), nullptr);
}

TEST_F(VRSystemTest, EverySceneLoadTellsTheRuntimeWithTheNewScenesVRCamera) {
  LaunchVR();
  std::vector<std::string> log;
  // The recorder replaces the profile's runtime after the launch, so the log begins with the first
  // scene loaded here. The second scene has no camera, and the notice must still come, with null.
  vr()->UseRuntime(std::make_unique<RecordingRuntime>(&log));
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
      {"name": "Rig", "components": [{"type": "Camera"}, {"type": "UniversalVRViewer"}]}]})"));
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})"));
  EXPECT_EQ(log, (std::vector<std::string>{"OnSceneChange Rig", "OnSceneChange none"}));
}

}  // namespace
}  // namespace kivra::test
