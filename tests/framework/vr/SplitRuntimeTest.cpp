// The split-stereo runtime: head tracking on the VR camera by the device's gyroscope and the
// profile's switches, kept through scene changes, off with stereo; the screen kept awake.

#include <gtest/gtest.h>

#include "VRTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/xr/Sensors.h"
#include "framework/vr/GyroCamera.h"
#include "framework/vr/NoGyroHeadTracking.h"
#include "framework/vr/VRSystem.h"

namespace kivra::test {
namespace {

using Zentor::GyroCamera;
using Zentor::NoGyroHeadTracking;

// Two profile switches and one device ability go in, and the text that Tracking returns for the
// camera is expected out.
struct TrackingCase {
  bool gyroscope;
  bool useEnableHeadtracking;
  bool useAccelerometerNoGyro;
  const char* expected;  // "gyro", "accel" or "none"
};

// GoogleTest uses this to name the case in a failure message.
std::ostream& operator<<(std::ostream& os, const TrackingCase& c) {
  return os << (c.gyroscope ? "gyroscope" : "no gyroscope") << ", headtracking " << c.useEnableHeadtracking
            << ", accelerometer " << c.useAccelerometerNoGyro;
}

class SplitRuntimeTest : public VRTest {
 protected:
  void Launch(bool gyroscope, bool headtracking = true, bool accelerometer = true) {
    // The value is captured by copy, because the lambda is kept in the fixture and must not refer
    // to a parameter of this call.
    configure = [gyroscope] { engine::Sensors::SetGyroscopeSupported(gyroscope); };
    LaunchVR(
        {{"vr", "SplitStereo"}, {"useEnableHeadtracking", headtracking}, {"useAccelerometerNoGyro", accelerometer}});
  }
  bool SwitchAndWait(bool on) {
    // Counting first lets an answer of either kind end the wait, and only then is it compared with
    // "ok". If none comes within the step limit, the && stops before back() could touch an empty
    // vector.
    const size_t before = results.size();
    Switch(on);
    return h.StepUntil([&] { return results.size() > before; }, 300) && results.back() == "ok";
  }
  std::string Tracking(engine::GameObject* go) {
    auto* gyro = go->GetComponent<GyroCamera>();
    auto* accel = go->GetComponent<NoGyroHeadTracking>();
    // Two trackers on one camera get a text of their own that no test expects, so adding both
    // fails. A component that is present but switched off is also told apart from a missing one.
    if (gyro && accel) return "both";
    if (gyro) return gyro->enabled() ? "gyro" : "gyro (disabled)";
    if (accel) return accel->enabled() ? "accel" : "accel (disabled)";
    return "none";
  }
};

class SplitTrackingTest : public SplitRuntimeTest, public ::testing::WithParamInterface<TrackingCase> {};

TEST_P(SplitTrackingTest, StereoOnAddsTheTrackingTheDeviceAndProfileAllow) {
  const TrackingCase& c = GetParam();
  Launch(c.gyroscope, c.useEnableHeadtracking, c.useAccelerometerNoGyro);
  LoadVRScene();
  ASSERT_TRUE(SwitchAndWait(true));
  EXPECT_EQ(Tracking(MainCamera()->gameObject()), c.expected);
  // This holds in each row, even where no tracking is added, so the sleep setting belongs to
  // stereo and not to the trackers.
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
}

// The first row allows both trackers and the gyroscope wins. With head tracking off, a device that
// has a gyroscope gets nothing; without a gyroscope, the accelerometer is used only where the
// profile permits it.
INSTANTIATE_TEST_SUITE_P(Devices, SplitTrackingTest,
                         ::testing::Values(TrackingCase{true, true, true, "gyro"},
                                           TrackingCase{true, false, true, "none"},
                                           TrackingCase{false, true, true, "accel"},
                                           TrackingCase{false, true, false, "none"}));

TEST_F(SplitRuntimeTest, StereoOffDisablesTheTrackingAndOnEnablesTheSameComponentAgain) {
  Launch(true);
  LoadVRScene();
  ASSERT_TRUE(SwitchAndWait(true));
  // The pointer is kept across both switches on purpose: the component must be disabled and
  // enabled, not removed and added again. The count of 1 at the end rules out a second one.
  GyroCamera* gyro = MainCamera()->GetComponent<GyroCamera>();
  ASSERT_NE(gyro, nullptr);
  ASSERT_TRUE(SwitchAndWait(false));
  EXPECT_FALSE(gyro->enabled());
  ASSERT_TRUE(SwitchAndWait(true));
  EXPECT_TRUE(gyro->enabled());
  EXPECT_EQ(MainCamera()->gameObject()->GetComponents<GyroCamera>().size(), 1u);
}

TEST_F(SplitRuntimeTest, ASceneLoadedInStereoGetsItsTrackingWithoutASwitch) {
  Launch(false);
  LoadVRScene();
  ASSERT_TRUE(SwitchAndWait(true));
  // Stereo is still on when this scene arrives with a new camera. No further switch is asked for,
  // so the scene change alone has to bring the accelerometer tracking.
  LoadVRScene("", "second");
  EXPECT_EQ(Tracking(MainCamera()->gameObject()), "accel");
}

TEST_F(SplitRuntimeTest, WithoutACameraOnlyTheScreenIsKeptAwake) {
  Launch(true);
  // With no camera in the scene there is nothing to carry a tracker, yet both switches must still
  // report success.
  ASSERT_TRUE(h.LoadSceneJson(R"({"objects": [{"name": "Floor"}]})"));
  ASSERT_TRUE(SwitchAndWait(true));
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  ASSERT_TRUE(SwitchAndWait(false));
  EXPECT_EQ(results, (std::vector<std::string>{"ok", "ok"}));
}

}  // namespace
}  // namespace kivra::test
