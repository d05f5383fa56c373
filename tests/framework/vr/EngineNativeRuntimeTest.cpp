// The runtime over the engine's XR switch ("cardboard" in the shipped profile): the switch's
// frames, loading only after a switch-off, each failure text, and the bounded load wait.

#include <gtest/gtest.h>

#include "VRTestSupport.h"
#include "engine/rendering/Camera.h"
#include "engine/time/Time.h"
#include "engine/xr/XRSettings.h"
#include "framework/vr/VRSystem.h"
#include "framework/vr/VRSystemEngineNative.h"

namespace kivra::test {
namespace {

using engine::XRSettings;

// Every test starts in flat mode, with the launch done and a VR scene loaded. Switches finish over
// several frames and add one text each to results.
class EngineNativeRuntimeTest : public VRTest {
 protected:
  void SetUp() override {
    LaunchVR();
    LoadVRScene();
  }
  // The engine's whole history of load requests, in which "None" stands for unloading.
  std::vector<std::string> Loads() { return XRSettings::state().loadRequests; }
  // n counts all results since the start of the test, not those since the last switch. The limit
  // of 2000 frames makes a switch that never reports fail the test instead of hanging it.
  bool StepUntilResults(size_t n) {
    return h.StepUntil([&] { return results.size() >= n; }, 2000);
  }
};

TEST_F(EngineNativeRuntimeTest, SwitchingOnLoadsTheDeviceAndReportsAfterFourFrames) {
  Switch(true);
  EXPECT_TRUE(vr()->IsSwitchingMode());
  // Frame by frame: the load is requested by the second, the device is enabled in the third, and
  // the result comes in the fourth. Being enabled is therefore not yet the end of the switch.
  h.Step(2);
  EXPECT_EQ(Loads(), (std::vector<std::string>{"cardboard"})) << "asked for in the second frame";
  h.Step();
  EXPECT_TRUE(XRSettings::enabled()) << "enabled once the device reported loaded";
  EXPECT_TRUE(vr()->IsSwitchingMode());
  EXPECT_TRUE(results.empty());
  h.Step();
  EXPECT_EQ(results, (std::vector<std::string>{"ok"}));
  EXPECT_FALSE(vr()->IsSwitchingMode());
  EXPECT_TRUE(vr()->IsVREnabled());
}

TEST_F(EngineNativeRuntimeTest, AlreadyInTheAskedStateSucceedsInsideTheCallWithTheMainCamera) {
  engine::Camera* reported = nullptr;
  // Stereo is off already, so the callback runs before EnableVR returns and no step is needed.
  vr()->EnableVR(false, [&](engine::Camera* c) { reported = c; });
  EXPECT_EQ(reported, MainCamera());
  EXPECT_FALSE(vr()->IsSwitchingMode());
}

TEST_F(EngineNativeRuntimeTest, SwitchingOffClearsTheFlagAtOnceUnloadsAndResetsTheAspect) {
  Switch(true);
  ASSERT_TRUE(StepUntilResults(1));
  // Forces an aspect so that the reset after the switch-off can be seen.
  MainCamera()->SetAspect(1.0f);
  Switch(false);
  EXPECT_FALSE(vr()->IsVREnabled()) << "the enabled flag goes off inside the call";
  // Switching off takes three frames: after two there is still no second result, and the third
  // brings it.
  h.Step(2);
  EXPECT_TRUE(results.size() == 1 && vr()->IsSwitchingMode());
  h.Step();
  EXPECT_EQ(results, (std::vector<std::string>{"ok", "ok"}));
  EXPECT_EQ(XRSettings::loadedDeviceName(), "");
  EXPECT_FALSE(MainCamera()->isAspectSet());
}

TEST_F(EngineNativeRuntimeTest, TheDeviceIsLoadedOncePerSwitchOnAfterASwitchOff) {
  Switch(true);
  Switch(true);  // deferred, then finds stereo on
  ASSERT_TRUE(StepUntilResults(2));
  EXPECT_EQ(Loads(), (std::vector<std::string>{"cardboard"}));
  Switch(false);
  ASSERT_TRUE(StepUntilResults(3));
  Switch(true);
  ASSERT_TRUE(StepUntilResults(4));
  EXPECT_EQ(results, (std::vector<std::string>{"ok", "ok", "ok", "ok"}));
  // The second Switch(true) added no request; the later one loads again because the switch-off had
  // unloaded the device.
  EXPECT_EQ(Loads(), (std::vector<std::string>{"cardboard", "None", "cardboard"}));
}

TEST_F(EngineNativeRuntimeTest, WithTheDeviceLoadedAnEnableIsOnlyTheFlag) {
  Switch(true);
  ASSERT_TRUE(StepUntilResults(1));
  // Only the flag goes off and the device stays loaded, so the next switch-on must not request it
  // again.
  XRSettings::SetEnabled(false);  // stereo dropped without unloading
  Switch(true);
  ASSERT_TRUE(StepUntilResults(2));
  EXPECT_EQ(results.back(), "ok");
  EXPECT_EQ(Loads().size(), 1u);

  XRSettings::SetEnabled(false);
  // The device is loaded already, so a refused flag is reported as "enable"; from an unloaded
  // device the same refusal is reported as "load".
  XRSettings::SetRefuseEnable(true);
  Switch(true);
  ASSERT_TRUE(StepUntilResults(3));
  EXPECT_EQ(results.back(), "failed: Couldn't enable VR device (cardboard)");
  EXPECT_FALSE(vr()->IsSwitchingMode());
}

TEST_F(EngineNativeRuntimeTest, AnEnabledFlagThatDoesNotTakeFailsWithTheLoadOrDisableText) {
  XRSettings::SetRefuseEnable(true);
  Switch(true);
  ASSERT_TRUE(StepUntilResults(1));
  EXPECT_EQ(results.back(), "failed: Couldn't load VR device (cardboard)");
  EXPECT_FALSE(vr()->IsSwitchingMode());

  // A failed switch must leave the runtime able to try again, and the next attempt succeeds.
  XRSettings::SetRefuseEnable(false);
  Switch(true);
  ASSERT_TRUE(StepUntilResults(2));
  ASSERT_EQ(results.back(), "ok");
  XRSettings::SetRefuseDisable(true);
  Switch(false);
  ASSERT_TRUE(StepUntilResults(3));
  EXPECT_EQ(results.back(), "failed: Couldn't disable VR device (cardboard)");
  EXPECT_FALSE(vr()->IsSwitchingMode());
}

TEST_F(EngineNativeRuntimeTest, ADeviceThatNeverLoadsFailsAfterTenSecondsOfRealTime) {
  XRSettings::SetNeverLoads(true);
  Switch(true);
  bool later = false;
  // Asked for while the first switch still waits, so it is held back rather than run or dropped.
  vr()->EnableVR(false, [&](engine::Camera*) { later = true; });
  h.StepSeconds(9.9);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(vr()->IsSwitchingMode());
  EXPECT_FALSE(later);
  // 9.9 and 0.2 seconds bracket the limit: nothing is reported before 10 s, and the failure is
  // there at 10.1 s.
  h.StepSeconds(0.2);
  EXPECT_EQ(results, (std::vector<std::string>{"failed: Couldn't load VR device (cardboard)"}));
  EXPECT_FALSE(vr()->IsSwitchingMode());
  EXPECT_TRUE(h.log().Contains(engine::LogLevel::Warning, "not loaded after 10 s"));
  h.Step();
  EXPECT_TRUE(later) << "the switch that waited runs once the runtime is idle";
}

TEST_F(EngineNativeRuntimeTest, TheRealTimeBoundHoldsAtTimeScaleZero) {
  XRSettings::SetNeverLoads(true);
  // Scaled time stands still from here on, so a wait measured in it would never end.
  engine::Time::SetTimeScale(0.0f);
  Switch(true);
  h.StepSeconds(10.1);
  EXPECT_EQ(results, (std::vector<std::string>{"failed: Couldn't load VR device (cardboard)"}));
}

}  // namespace
}  // namespace kivra::test
