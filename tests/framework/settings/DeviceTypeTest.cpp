// Device type detection: Amazon TV models, Android's television UI mode, the engine's type.

#include <gtest/gtest.h>

#include "framework/settings/Settings.h"
#include "services/device/LocalDevice.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using services::Device;
using services::EngineDeviceType;
using Zentor::DeviceType;
using Zentor::Settings;

// Checks how a model name, an Android UI mode and the engine's own device type are combined into
// one DeviceType. The table test hands all three straight to the static DetectDeviceType and needs
// no running engine. The second test changes the current LocalDevice under a harness and reads the
// result through GetDeviceType.
struct DeviceCase {
  const char* model;
  int uiMode;
  EngineDeviceType engineType;
  DeviceType expected;
};

TEST(DeviceTypeTest, DetectsTheKindOfDevice) {
  // An Amazon TV model or the television UI mode wins over the engine's type, which decides the
  // rest. The model match is case-sensitive and needs the maker's name: "AFTMM" and "amazon aftmm"
  // stay Handheld.
  const DeviceCase cases[] = {
      {"AmazonAFTMM", Device::kUiModeNormal, EngineDeviceType::Handheld, DeviceType::TV},
      // A Fire TV stick model is a TV even when Android reports a handheld UI mode.
      {"Amazon KFSLWI", Device::kUiModeNormal, EngineDeviceType::Handheld, DeviceType::TV},
      {"Amazon Fire HD 10", Device::kUiModeNormal, EngineDeviceType::Handheld, DeviceType::Handheld},
      {"AFTMM", Device::kUiModeNormal, EngineDeviceType::Handheld, DeviceType::Handheld},
      {"amazon aftmm", Device::kUiModeNormal, EngineDeviceType::Handheld, DeviceType::Handheld},
      {"Shield", Device::kUiModeTelevision, EngineDeviceType::Console, DeviceType::TV},
      {"", Device::kUiModeTelevision, EngineDeviceType::Unknown, DeviceType::TV},
      {"Pixel 7", Device::kUiModeNormal, EngineDeviceType::Handheld, DeviceType::Handheld},
      {"Pixel 7", Device::kUiModeDesk, EngineDeviceType::Console, DeviceType::Console},
      {"Linux PC", Device::kUiModeNormal, EngineDeviceType::Desktop, DeviceType::Desktop},
      {"Quest 3", Device::kUiModeVrHeadset, EngineDeviceType::Unknown, DeviceType::Unknown},  // VR is never detected
  };
  for (const DeviceCase& c : cases)
    EXPECT_EQ(Settings::DetectDeviceType(c.model, c.uiMode, c.engineType), c.expected) << "'" << c.model << "'";
}

TEST(DeviceTypeTest, AsksTheDeviceAnewOnEachCall) {
  EngineHarness h;
  auto& device = services::LocalDevice::Current();
  EXPECT_EQ(Settings::GetDeviceType(), DeviceType::Handheld);
  device.SetModel("AmazonAFTKA");
  EXPECT_EQ(Settings::GetDeviceType(), DeviceType::TV);
  // The TV model has to go first, since it would outrank the Desktop type set on the next line.
  device.SetModel("Pixel 7");
  device.SetDeviceType(EngineDeviceType::Desktop);
  EXPECT_EQ(Settings::GetDeviceType(), DeviceType::Desktop);
}

}  // namespace
}  // namespace kivra::test
