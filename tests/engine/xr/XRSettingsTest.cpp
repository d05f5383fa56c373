// The XR device switch stand-in: loads that complete frames later, "None" unloading, unknown
// devices, loads that never complete, an enabled flag that refuses to change, and the
// services-file section.

#include <gtest/gtest.h>

#include "engine/xr/XRSettings.h"
#include "support/EngineHarness.h"

namespace kivra::test {
namespace {

using engine::XRSettings;

// Each test gets its own harness, while XRSettings is reached through static calls. The tests
// therefore count on its state starting over with the harness: the first one expects no device and
// a disabled flag.
class XRSettingsTest : public ::testing::Test {
 protected:
  EngineHarness h;
};

TEST_F(XRSettingsTest, ALoadCompletesAtTheStartOfALaterFrame) {
  EXPECT_EQ(XRSettings::loadedDeviceName(), "");
  EXPECT_FALSE(XRSettings::enabled());
  XRSettings::SetEnabled(true);
  EXPECT_FALSE(XRSettings::enabled()) << "nothing loaded to enable";

  XRSettings::LoadDeviceByName("cardboard");
  // The request alone changes nothing visible. Even without a scripted delay the device appears
  // during the next frame.
  EXPECT_EQ(XRSettings::loadedDeviceName(), "");
  h.Step();
  EXPECT_EQ(XRSettings::loadedDeviceName(), "cardboard");
  XRSettings::SetEnabled(true);
  EXPECT_TRUE(XRSettings::enabled());
  EXPECT_TRUE(XRSettings::isDeviceActive());

  XRSettings::LoadDeviceByName(XRSettings::kNoDevice);
  h.Step();
  EXPECT_EQ(XRSettings::loadedDeviceName(), "");
  EXPECT_FALSE(XRSettings::enabled()) << "unloading turns stereo off";
  // Requests are recorded by name in call order, and unloading counts as a request too, under the
  // text "None".
  EXPECT_EQ(XRSettings::state().loadRequests, (std::vector<std::string>{"cardboard", "None"}));
}

TEST_F(XRSettingsTest, TheLoadDelayIsScripted) {
  XRSettings::SetLoadDelayFrames(3);
  XRSettings::LoadDeviceByName("oculus");
  // With a delay of 3, two frames still leave the name empty and the third completes the load.
  h.Step(2);
  EXPECT_EQ(XRSettings::loadedDeviceName(), "");
  h.Step();
  EXPECT_EQ(XRSettings::loadedDeviceName(), "oculus");
  // The setter clamps a negative delay to 0 instead of keeping the old 3.
  XRSettings::SetLoadDelayFrames(-4);
  EXPECT_EQ(XRSettings::state().loadDelayFrames, 0);
}

TEST_F(XRSettingsTest, ANewerRequestReplacesOneInProgress) {
  XRSettings::SetLoadDelayFrames(2);
  XRSettings::LoadDeviceByName("oculus");
  h.Step();
  // One of the two delay frames for "oculus" has passed here. The new request starts its own count
  // of two, so "split" is in after two more frames.
  XRSettings::LoadDeviceByName("split");
  h.Step(2);
  EXPECT_EQ(XRSettings::loadedDeviceName(), "split");
}

TEST_F(XRSettingsTest, AnUnknownDeviceIsNotLoaded) {
  XRSettings::LoadDeviceByName("cardboard");
  h.Step();
  XRSettings::LoadDeviceByName("hololens");
  // Three frames leave room for a late load to show. The refusal must also leave the earlier
  // device in place.
  h.Step(3);
  EXPECT_EQ(XRSettings::loadedDeviceName(), "cardboard");
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "'hololens' is not available"));
}

TEST_F(XRSettingsTest, NeverLoadsKeepsDevicesOutButStillUnloads) {
  XRSettings::LoadDeviceByName("cardboard");
  h.Step();
  // The switch holds back "oculus" even after 100 frames, yet the later "None" request still takes
  // effect within one frame.
  XRSettings::SetNeverLoads(true);
  XRSettings::LoadDeviceByName("oculus");
  h.Step(100);
  EXPECT_EQ(XRSettings::loadedDeviceName(), "cardboard");
  XRSettings::LoadDeviceByName("None");
  h.Step();
  EXPECT_EQ(XRSettings::loadedDeviceName(), "");
}

TEST_F(XRSettingsTest, TheEnabledFlagCanRefuseEitherWay) {
  XRSettings::LoadDeviceByName("split");
  h.Step();
  XRSettings::SetRefuseEnable(true);
  XRSettings::SetEnabled(true);
  EXPECT_FALSE(XRSettings::enabled());
  XRSettings::SetRefuseEnable(false);
  XRSettings::SetEnabled(true);
  ASSERT_TRUE(XRSettings::enabled());
  XRSettings::SetRefuseDisable(true);
  XRSettings::SetEnabled(false);
  EXPECT_TRUE(XRSettings::enabled());
  // Unloading has to switch the enabled flag off first. The refusal set above is still in force,
  // so the unload does not go through.
  XRSettings::LoadDeviceByName("None");
  h.Step();
  EXPECT_EQ(XRSettings::loadedDeviceName(), "split") << "a device that will not switch off stays loaded";
}

TEST_F(XRSettingsTest, ConfigureReadsTheServicesSectionAndSkipsBadValues) {
  // Each key is judged by itself: the text "yes" leaves refuseDisable false and the unknown key is
  // logged, while the other values are still applied.
  XRSettings::Configure(engine::Json::parse(R"({"devices": ["cardboard", "daydream"], "loadDelayFrames": 4,
      "neverLoads": false, "refuseEnable": true, "refuseDisable": "yes", "colour": 1})"));
  EXPECT_EQ(XRSettings::supportedDevices(), (std::vector<std::string>{"cardboard", "daydream"}));
  EXPECT_EQ(XRSettings::state().loadDelayFrames, 4);
  EXPECT_TRUE(XRSettings::state().refuseEnable);
  EXPECT_FALSE(XRSettings::state().refuseDisable);
  EXPECT_TRUE(h.log().Contains("'refuseDisable' must be true or false"));
  EXPECT_TRUE(h.log().Contains("unknown key 'colour'"));

  // One wrong element rejects the whole device list. A delay of -1 is rejected here too, so 4
  // stays, unlike in SetLoadDelayFrames, which clamps to 0.
  XRSettings::Configure(engine::Json::parse(R"({"devices": ["oculus", 3], "loadDelayFrames": -1})"));
  EXPECT_EQ(XRSettings::supportedDevices(), (std::vector<std::string>{"cardboard", "daydream"})) << "kept";
  EXPECT_EQ(XRSettings::state().loadDelayFrames, 4);
  XRSettings::Configure(engine::Json::parse("[1, 2]"));
  EXPECT_TRUE(h.log().Contains("the section must be an object"));
}

}  // namespace
}  // namespace kivra::test
