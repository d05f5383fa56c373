// The runtime chosen from the build profile's VR kind and the device type, and the names other
// parts of the app compare.

#include <gtest/gtest.h>

#include "VRTestSupport.h"
#include "engine/util/AsciiText.h"
#include "framework/vr/VRSystem.h"
#include "services/device/LocalDevice.h"

namespace kivra::test {
namespace {

using Zentor::VRSystem;

// One row pairs the launch input (the profile's "vr" text, the device type, whether the UI mode is
// television) with the expected runtime name and support flag.
struct SelectionCase {
  const char* kind;
  services::EngineDeviceType device;
  bool television;
  const char* name;
  bool supported;
};

// GoogleTest prints a failing case through this operator. It finds it by the type's namespace, so
// it has to stay beside SelectionCase; otherwise the case would be shown as raw bytes.
std::ostream& operator<<(std::ostream& os, const SelectionCase& c) {
  return os << c.kind << " on " << services::EngineDeviceTypeName(c.device) << (c.television ? " (TV)" : "");
}

// VRTest is already a GoogleTest fixture, so WithParamInterface is added for GetParam alone.
class RuntimeSelectionTest : public VRTest, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(RuntimeSelectionTest, ChoosesByKindAndDevice) {
  const SelectionCase& c = GetParam();
  // The device is described before the launch, because the runtime is chosen while the app starts
  // up. Television is a UI mode and not a device type, so a handheld can be one too.
  configure = [&c] {
    services::LocalDevice::Current().SetDeviceType(c.device);
    if (c.television) services::LocalDevice::Current().SetUiModeType(services::Device::kUiModeTelevision);
  };
  LaunchVR({{"vr", c.kind}});
  EXPECT_EQ(vr()->vrSystem(), c.name);
  EXPECT_EQ(vr()->IsVRSupported(), c.supported);
  EXPECT_FALSE(vr()->IsSystemControllerConnected());
  EXPECT_FALSE(vr()->IsRequestingExit());
  // Compared ignoring case.
  EXPECT_TRUE(vr()->IsVRSystem(engine::AsciiText::ToUpper(c.name)));
  // Both sides are booleans: the query for "none" must hold in the rows without a runtime and fail
  // in the others.
  EXPECT_EQ(vr()->IsVRSystem("none"), std::string(c.name) == "none");
}

// A television, desktop or console ends with no runtime even for a kind that works on a handheld,
// while the unknown device type keeps its runtime. Both split-stereo kinds share one runtime name.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RuntimeSelectionTest,
    ::testing::Values(
        SelectionCase{"None", services::EngineDeviceType::Handheld, false, VRSystem::VR_NONE, false},
        SelectionCase{"AlpsVR", services::EngineDeviceType::Handheld, false, VRSystem::VR_ALPS, true},
        SelectionCase{"Cardboard", services::EngineDeviceType::Handheld, false, VRSystem::VR_CARDBOARD, true},
        SelectionCase{"Oculus", services::EngineDeviceType::Handheld, false, VRSystem::VR_OCULUS, true},
        SelectionCase{"SplitStereo", services::EngineDeviceType::Handheld, false, VRSystem::VR_SPLITSSTEREO, true},
        SelectionCase{"SplitStereoAPI16", services::EngineDeviceType::Handheld, false, VRSystem::VR_SPLITSSTEREO, true},
        SelectionCase{"Daydream", services::EngineDeviceType::Handheld, false, VRSystem::VR_NONE, false},
        SelectionCase{"Cardboard", services::EngineDeviceType::Handheld, true, VRSystem::VR_NONE, false},
        SelectionCase{"Oculus", services::EngineDeviceType::Desktop, false, VRSystem::VR_NONE, false},
        SelectionCase{"SplitStereo", services::EngineDeviceType::Console, false, VRSystem::VR_NONE, false},
        SelectionCase{"AlpsVR", services::EngineDeviceType::Unknown, false, VRSystem::VR_ALPS, true}));

class NoRuntimeTest : public VRTest {};

TEST_F(NoRuntimeTest, ATelevisionAnswersEverySwitchInsideTheCallWithTheFailure) {
  configure = [] { services::LocalDevice::Current().SetUiModeType(services::Device::kUiModeTelevision); };
  LaunchVR({{"vr", "Cardboard"}});
  // No frame is stepped between the calls and the checks, so the answers must arrive inside
  // EnableVR. Switching off fails just as switching on does, which makes two results.
  Switch(true);
  EXPECT_EQ(results, (std::vector<std::string>{"failed: No VR system available"}));
  Switch(false);
  EXPECT_EQ(results.size(), 2u);
  EXPECT_FALSE(vr()->IsVREnabled());
  EXPECT_FALSE(vr()->IsSwitchingMode());
  vr()->EnableVR(true);  // without callbacks: nothing to report
}

TEST_F(NoRuntimeTest, DaydreamRunsFlatWithAWarning) {
  LaunchVR({{"vr", "Daydream"}});
  // The warning comes from the launch itself, before a switch is asked for.
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "no runtime for the VR kind 110"));
  Switch(true);
  EXPECT_EQ(results, (std::vector<std::string>{"failed: No VR system available"}));
}

TEST_F(NoRuntimeTest, ALaterSystemInitKeepsTheRuntime) {
  LaunchVR({{"vr", "Oculus"}});
  Zentor::VRSystemRuntimeBase* runtime = vr()->runtime();
  // The second call is counted but must not replace the runtime. An equal pointer shows that the
  // same object is still in use, and the start flag from the profile survives as well.
  vr()->SystemInit(SettingsObject());
  EXPECT_EQ(vr()->runtime(), runtime);
  EXPECT_EQ(vr()->systemInit().count, 2);
  EXPECT_TRUE(vr()->DidStartInVR()) << "the profile's enableVRAtStart";
}

}  // namespace
}  // namespace kivra::test
