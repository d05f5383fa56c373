// The emulator runtime, installed by hand (the selection never picks it): named after the
// profile's VR kind, "stereo" is an enabled VREmulatorInput on the VR camera.

#include <gtest/gtest.h>

#include "VRTestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/rendering/Camera.h"
#include "framework/vr/VRSystem.h"
#include "framework/vr/VRSystemEmulator.h"

namespace kivra::test {
namespace {

using Zentor::VRSystemEmulator;

class EmulatorRuntimeTest : public VRTest {
 protected:
  void Install(const std::string& kind, bool vrAtStart = false) {
    LaunchVR({{"vr", kind}, {"enableVRAtStart", vrAtStart}});
    vr()->UseRuntime(std::make_unique<VRSystemEmulator>());
  }
  static bool HasInputType() { return engine::TypeRegistry::Instance().Find(VRSystemEmulator::kInputType) != nullptr; }
  engine::Behaviour* Input() {
    return dynamic_cast<engine::Behaviour*>(MainCamera()->gameObject()->GetComponent(VRSystemEmulator::kInputType));
  }
};

TEST_F(EmulatorRuntimeTest, ItIsNamedAfterTheProfilesKind) {
  Install("Oculus");
  EXPECT_EQ(vr()->vrSystem(), "oculus");
  EXPECT_TRUE(vr()->IsVRSupported());
  EXPECT_FALSE(vr()->IsVREnabled()) << "enableVRAtStart is off";
}

TEST_F(EmulatorRuntimeTest, StereoOnGivesTheCameraAnEnabledEmulatorInputAndOffDisablesIt) {
  Install("SplitStereoAPI16");
  EXPECT_EQ(vr()->vrSystem(), "split");
  LoadVRScene();
  Switch(true);
  EXPECT_EQ(results, (std::vector<std::string>{"ok"}));
  EXPECT_TRUE(vr()->IsVREnabled());
  if (!HasInputType()) {
    // Until the look controls are in the build, the emulator says what it misses.
    EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "has no 'VREmulatorInput'"));
    return;
  }
  ASSERT_NE(Input(), nullptr);
  EXPECT_TRUE(Input()->enabled());
  Switch(false);
  EXPECT_FALSE(Input()->enabled());
  Switch(true);
  EXPECT_TRUE(Input()->enabled());
}

TEST_F(EmulatorRuntimeTest, WithoutACameraStereoOnLogsTheMissingCamera) {
  Install("Cardboard");
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": []})"));
  h.log().Clear();
  Switch(true);
  EXPECT_EQ(results, (std::vector<std::string>{"ok"}));
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Error, Zentor::VRSystemRuntimeBase::kNoCamera));
}

}  // namespace
}  // namespace kivra::test
