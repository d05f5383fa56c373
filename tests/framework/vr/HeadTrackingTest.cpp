// Head tracking: the gyroscope's attitude mapped into the engine's space, the accelerometer
// trackers' pitch and roll (the worked numbers), the compass calibration, tilt events, the
// sensor overlay, and the kit's accelerometer fallback turning 60 degrees a second.

#include <gtest/gtest.h>

#include <cmath>

#include "VRTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/time/Time.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/xr/Sensors.h"
#include "framework/vr/ALPSAccelFallBack.h"
#include "framework/vr/GyroCamera.h"
#include "framework/vr/NoGyroHeadTracking.h"
#include "framework/vr/OverlayNumber.h"
#include "support/EngineHarness.h"
#include "support/NearMath.h"

namespace kivra::test {
namespace {

using engine::Quaternion;
using engine::Sensors;
using engine::Vector3;
using Zentor::NoGyroHeadTracking;

// Positions to within 1e-4.
::testing::AssertionResult Close(const Vector3& actual, const Vector3& expected) {
  return Near(actual, expected, 1e-4f);
}

// ---- GyroCamera ----

class GyroCameraTest : public ::testing::Test {
 protected:
  Zentor::GyroCamera* Make(engine::GameObject* parent = nullptr) {
    auto* go = engine::GameObject::Create("Head", parent);
    return go->AddComponent<Zentor::GyroCamera>();
  }
  EngineHarness h;
};

// The first step runs the component's start, which switches the gyroscope on. No attitude has been
// set by then, and the expected pose is that of a phone flat on its back: it looks straight down
// and its top edge points at the horizon.
TEST_F(GyroCameraTest, APhoneLyingFlatLooksDownAndUprightLooksAtTheHorizon) {
  Zentor::GyroCamera* gyro = Make();
  h.Step();
  EXPECT_TRUE(Sensors::gyroEnabled()) << "switched on at start";
  engine::Transform* t = gyro->transform();
  EXPECT_TRUE(Close(t->forward(), Vector3::down));
  EXPECT_TRUE(Close(t->up(), Vector3::forward));

  // Ninety degrees about the x axis stands the phone up, so the view swings from down to forward
  // and the top edge from forward to up.
  Sensors::SetGyroAttitude(Quaternion::Euler(90, 0, 0));
  h.Step();
  EXPECT_TRUE(Close(t->forward(), Vector3::forward));
  EXPECT_TRUE(Close(t->up(), Vector3::up));
}

TEST_F(GyroCameraTest, TheParentsTurnIsAddedAndCalibrationTakesTheYawBack) {
  engine::GameObject* rig = engine::GameObject::Create("Rig");
  rig->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  Zentor::GyroCamera* gyro = Make(rig);
  // This is a world rotation, made before the first step so that the component's start finds it.
  // Under a rig at 90 degrees the local yaw is -50, so the 40 expected in initialYAngle is the
  // world yaw.
  gyro->transform()->SetRotation(Quaternion::Euler(0, 40, 0));
  Sensors::SetGyroAttitude(Quaternion::Euler(90, 0, 0));
  h.Step();
  EXPECT_FLOAT_EQ(gyro->initialYAngle, 40.0f);
  // The starting 40 degrees play no part yet: the upright view carries the rig's 90 degrees alone
  // and therefore faces right.
  EXPECT_TRUE(Close(gyro->transform()->forward(), Vector3::right)) << "the upright view turned with the rig";

  gyro->localRotation = false;
  Sensors::SetGyroAttitude(Quaternion::AngleAxis(-70, Vector3::up) * Quaternion::Euler(90, 0, 0));
  h.Step();
  // This guard gives the last check its meaning. If the applied yaw were already near 40,
  // calibration could do nothing and the test would still pass.
  ASSERT_GT(std::fabs(gyro->appliedGyroYAngle - 40.0f), 1.0f);
  gyro->CalibrateYAngle();
  h.Step();
  EXPECT_NEAR(gyro->transform()->eulerAngles().y, 40.0f, 0.01f) << "the current yaw now counts as the start's";
}

TEST_F(GyroCameraTest, WithoutAGyroscopeItSwitchesItselfOff) {
  // Support is taken away before the first step, because the component decides at its start
  // whether it can run.
  Sensors::SetGyroscopeSupported(false);
  Zentor::GyroCamera* gyro = Make();
  h.Step();
  EXPECT_FALSE(gyro->enabled());
  EXPECT_FALSE(Sensors::gyroEnabled());
}

// ---- NoGyroHeadTracking ----

class NoGyroTest : public VRTest {
 protected:
  void Launch(const std::vector<std::string>& flags) { LaunchVR({{"flags", flags}}); }
  // A tracker outside VR mode, under "Rig", with its smoothing already settled on `a`.
  NoGyroHeadTracking* Make(const Vector3& a, const engine::Json& fields = engine::Json::object()) {
    // VR mode is off in these tests, so the tracker is told to run outside it. The caller's fields
    // are merged afterwards and win, which lets a test set enableOnlyInVR back to true.
    engine::Json tracker = {{"type", "NoGyroHeadTracking"}, {"enableOnlyInVR", false}};
    for (auto it = fields.begin(); it != fields.end(); ++it) tracker[it.key()] = it.value();
    engine::Json scene = {
        {"objects",
         {{{"name", "Rig"}, {"children", {{{"name", "Head"}, {"components", {tracker}}}}}}, {{"name", "Other"}}}}};
    // EXPECT is used because a fatal ASSERT can only return from a void function, and this one
    // returns the tracker.
    EXPECT_TRUE(h.LoadSceneJson(scene.dump()));
    Sensors::SetAcceleration(a);
    auto* t = h.Find("Rig/Head")->GetComponent<NoGyroHeadTracking>();
    // Without this the first step would show a blend of the old smoothed value and the new
    // reading, and a test of one step could not compare final angles.
    t->accelerator = a.normalized();
    return t;
  }
};

TEST_F(NoGyroTest, PitchFollowsTheWorkedNumbers) {
  Launch({"TEST_NO_COMPASS"});
  // The noted angles fit atan2(z, y) in degrees plus 180. Flat, face up, gives -90 + 180 = 90,
  // which looks down; {0, 0.707, -0.707} gives -45 + 180 = 135, which the lock pulls to the nearer
  // limit, 90. Exactly 180 lies as far from 90 as from 270 and is left as it is.
  const struct {
    Vector3 acceleration;
    bool lockUpsideDown;
    Vector3 forward;
  } cases[] = {
      {{0, -1, 0}, true, Vector3::forward},                                      // upright: 180 + 180 = 360
      {{0, 0, -1}, true, Vector3::down},                                         // flat, face up: 90
      {{0, 0.70710678f, -0.70710678f}, true, Vector3::down},                     // 135 locked to 90
      {{0, 0.70710678f, 0.70710678f}, true, Vector3::up},                        // 225 locked to 270
      {{0, 1, 0}, true, Vector3::back},                                          // exactly 180 stays
      {{0, 0.70710678f, -0.70710678f}, false, {0, -0.70710678f, -0.70710678f}},  // 135 unlocked
  };
  for (const auto& c : cases) {
    // Each case loads its own scene, so no smoothing or rotation carries over, and a tracker
    // pointer is good only for its own pass.
    NoGyroHeadTracking* t = Make(c.acceleration, {{"lockUpsideDown", c.lockUpsideDown}});
    h.Step();
    EXPECT_TRUE(Near(t->transform()->forward(), c.forward, 1e-3f)) << c.acceleration << " lock " << c.lockUpsideDown;
  }
}

TEST_F(NoGyroTest, WithTheTestFlagTheCompassStaysOffAndTheYawIsLeftAlone) {
  Launch({"TEST_NO_COMPASS"});
  NoGyroHeadTracking* t = Make({0, -1, 0});
  // A yaw set by hand and a heading of 120 differ clearly, so compass influence would show as a
  // move away from 40. The three seconds are well beyond the one that calibration takes when the
  // compass is on.
  t->transform()->SetLocalEulerAngles({0, 40, 0});
  Sensors::SetCompassHeading(120);
  h.StepSeconds(3);
  EXPECT_FALSE(Sensors::compassEnabled());
  EXPECT_FALSE(t->compassFinishedCalibrating());
  EXPECT_NEAR(t->transform()->localEulerAngles().y, 40.0f, 1e-3f);
  EXPECT_FLOAT_EQ(t->heading, 0.0f);
}

TEST_F(NoGyroTest, TheCompassCalibratesThenTheYawFollowsTheHeadingFromTheStart) {
  Launch({});
  int started = 0, finished = 0;
  NoGyroHeadTracking* t = Make({0, -1, 0});
  // The listeners must be in place before the first step, since calibration starts, and raises its
  // event, within it.
  t->onCompassCalibrationStarted.AddListener([&] { ++started; });
  t->onCompassCalibrationFinished.AddListener([&] { ++finished; });
  Sensors::SetCompassHeading(100);
  h.Step();
  EXPECT_TRUE(Sensors::compassEnabled());
  EXPECT_EQ(started, 1);
  // One frame plus 0.9 s is still short of the calibration time, and the next 0.2 s carries it
  // past one second. The two checks together pin the length between about 0.9 and 1.1 s.
  h.StepSeconds(0.9);
  EXPECT_EQ(finished, 0);
  EXPECT_FLOAT_EQ(t->heading, 0.0f) << "held at 0 while calibrating";
  h.StepSeconds(0.2);
  EXPECT_EQ(finished, 1);
  // One more step runs between the finished event and the reading of the starting heading.
  h.Step();
  EXPECT_FLOAT_EQ(t->startingHeading(), 100.0f);

  // The heading is relative to the start: 130 - 100 = 30. It is smoothed, so ten seconds are given
  // for it to settle to within 0.01.
  Sensors::SetCompassHeading(130);
  h.StepSeconds(10);
  EXPECT_NEAR(t->heading, 30.0f, 0.01f);
  EXPECT_NEAR(t->transform()->localEulerAngles().y, 30.0f, 0.01f) << "roll 0 plus the heading";
  EXPECT_NEAR(t->transform()->localEulerAngles().z, 0.0f, 0.01f);

  // Moved under another parent: calibrated again, heading back toward 0 meanwhile.
  t->transform()->SetParent(h.Find("Other")->transform());
  // A single step is enough for the tracker to notice its new parent, raise the started event a
  // second time and drop the finished state.
  h.Step();
  EXPECT_EQ(started, 2);
  EXPECT_FALSE(t->compassFinishedCalibrating());
  h.StepSeconds(1.1);
  EXPECT_EQ(finished, 2);
}

TEST_F(NoGyroTest, ATiltRaisesItsEventOnceUntilThePhoneIsLevelAgain) {
  Launch({"TEST_NO_COMPASS"});
  NoGyroHeadTracking* t = Make({0, -1, 0}, {{"useTilt", true}});
  int left = 0, right = 0;
  std::vector<float> tilts;
  t->onTiltLeftEvent.AddListener([&] { ++left; });
  t->onTiltRightEvent.AddListener([&] { ++right; });
  const int token = t->SubscribeTilt([&](float x) { tilts.push_back(x); });

  // An x of -0.5 with a y of -0.866 is a tilt of 30 degrees to the left, of length 1. Holding it
  // for three seconds covers many frames, so a count of 1 shows that the event does not repeat.
  Sensors::SetAcceleration({-0.5f, -0.8660254f, 0});
  h.StepSeconds(3);
  EXPECT_EQ(left, 1);
  ASSERT_EQ(tilts.size(), 1u);
  // This is a bound and not -0.5, because the smoothed x starts at 0 and the event can come before
  // it has settled.
  EXPECT_LT(tilts[0], -0.2f);
  // Going back to level clears the tilted state, and that arms the event for the next tilt, here
  // to the right.
  Sensors::SetAcceleration({0, -1, 0});
  h.StepSeconds(3);
  EXPECT_FALSE(t->tilted());
  Sensors::SetAcceleration({0.5f, -0.8660254f, 0});
  h.StepSeconds(3);
  EXPECT_EQ(right, 1);
  t->UnsubscribeTilt(token);
  EXPECT_EQ(tilts.size(), 2u);

  // The phone is still held to the right, so each of the five frames raises the event again: 1 + 5
  // = 6. The unsubscribed callback stays at its two values.
  t->tiltEventOnEveryFrame = true;
  h.Step(5);
  EXPECT_EQ(right, 6) << "every frame";
  EXPECT_EQ(tilts.size(), 2u) << "unsubscribed";
}

TEST_F(NoGyroTest, WithTheCompassOnTiltEventsWaitUnlessAskedFor) {
  Launch({});
  NoGyroHeadTracking* t = Make({-0.5f, -0.8660254f, 0}, {{"useTilt", true}});
  int left = 0;
  t->onTiltLeftEvent.AddListener([&] { ++left; });
  h.StepSeconds(1);
  EXPECT_EQ(left, 0);
  // The phone has been tilted all along. Clearing the flag lets that same tilt through on the next
  // frame, so a tilt held back by the compass is not used up.
  t->useTiltOnlyWhenCompassIsDisabled = false;
  h.Step();
  EXPECT_EQ(left, 1);
}

TEST_F(NoGyroTest, OutsideVRItWaitsWhenAskedTo) {
  Launch({"TEST_NO_COMPASS"});
  // Flat, face up, would turn a running tracker to look down, so a view still facing forward
  // proves that it did nothing.
  NoGyroHeadTracking* t = Make({0, 0, -1}, {{"enableOnlyInVR", true}});
  h.Step(3);
  EXPECT_TRUE(Close(t->transform()->forward(), Vector3::forward)) << "untouched in flat mode";
}

std::vector<std::string> OverlayTexts() {
  std::vector<std::string> out;
  for (const auto& c : engine::ImmediateGui::lastPass()) out.push_back(c.text);
  return out;
}

TEST_F(NoGyroTest, TheDebugFlagShowsTheSensorOverlay) {
  Launch({"TEST_NO_COMPASS", "DEBUG"});
  Make({0.5f, -0.8660254f, 0});
  h.Step();
  const auto& pass = engine::ImmediateGui::lastPass();
  // The count is fatal on mismatch because the loop below indexes ten entries.
  ASSERT_EQ(pass.size(), 10u);
  // The rows are 45 apart inside a group and 55 between groups, which makes groups of 3, 2, 2 and
  // 3. Even spacing would not reproduce them.
  const float ys[] = {5, 50, 95, 150, 195, 250, 295, 350, 395, 440};
  for (size_t i = 0; i < 10; ++i) EXPECT_EQ(pass[i].position, engine::Rect(5, ys[i], 200, 40)) << i;
  // The phone is tilted 30 degrees. AY is -0.8660254 rounded to two places and then printed with
  // three; MYZ is the length of y and z, 0.866; RZ is atan2(0.5, 0.866) = 0.524 radians, which
  // becomes -30 degrees. With the heading at 0, the last row is 0 - (-30) = 30.
  EXPECT_EQ(OverlayTexts(),
            (std::vector<std::string>{"AX:0.500", "AY:-0.870", "AZ:0.000", "RC:3.142", "MYZ:0.866", "RZ:0.524",
                                      "AX:360.000", "AZ:-30.000", "H:0.000", "H-AZ:30.000"}));
}

TEST_F(NoGyroTest, WithoutTheDebugFlagNothingIsDrawn) {
  Launch({"TEST_NO_COMPASS"});
  Make({0, -1, 0});
  h.Step(2);
  EXPECT_TRUE(engine::ImmediateGui::lastPass().empty());
}

TEST(OverlayNumberTest, RoundsHalvesToEvenAndFormatsHalvesAwayFromZero) {
  // Both 0.125 and 0.375 are exact in binary, so these are true halves: 12.5 hundredths goes to
  // the even 12, and 37.5 to the even 38.
  EXPECT_DOUBLE_EQ(Zentor::OverlayNumber::Round(0.125, 2), 0.12);
  EXPECT_DOUBLE_EQ(Zentor::OverlayNumber::Round(0.375, 2), 0.38);
  EXPECT_DOUBLE_EQ(Zentor::OverlayNumber::Round(-0.8660254, 2), -0.87);
  // Format treats halves differently: 62.5 thousandths becomes 63, with either sign. A negative
  // value that rounds to nothing, such as -0.0004, loses its minus sign.
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.0625, "0.063"}, {-0.0625, "-0.063"},         {0.9995, "1.000"}, {1234.5, "1234.500"},
               {-2.0, "-2.000"},  {-0.0004, "0.000"},          {0.0, "0.000"},    {3.14159265, "3.142"},
               {1e-20, "0.000"},  {12345678.9, "12345678.900"}};
  for (const auto& c : cases) EXPECT_EQ(Zentor::OverlayNumber::Format(c.value), c.text) << c.value;
  EXPECT_EQ(Zentor::OverlayNumber::Format(NAN), "NaN");
}

// ---- ALPSAccelFallBack ----

class AccelFallBackTest : public ::testing::Test {
 protected:
  Zentor::ALPSAccelFallBack* Make() {
    return engine::GameObject::Create("Head")->AddComponent<Zentor::ALPSAccelFallBack>();
  }
  // Pitch and roll of `a` with no yaw, as the fallback sets them before turning.
  static Quaternion Tilted(const Vector3& a) {
    // For {0.57, -0.8, 0} the pitch is 180 + 180 = 360, which is no pitch at all, and the roll is
    // atan2(0.57, 0.8), about 35.5 degrees, negated. Dividing by the length of y and z together
    // keeps the roll independent of the pitch.
    const float pitch = std::atan2(a.z, a.y) * 57.295776f + 180.0f;
    const float roll = std::atan2(a.x, std::sqrt(a.y * a.y + a.z * a.z)) * -57.295776f;
    return Quaternion::Euler(pitch, 0, roll);
  }
  EngineHarness h;
};

TEST_F(AccelFallBackTest, TiltedPastTheDeadZoneItTurnsSixtyDegreesASecond) {
  Zentor::ALPSAccelFallBack* f = Make();
  const Vector3 right(0.57f, -0.8f, 0.0f);
  Sensors::SetAcceleration(right);
  h.Step();  // 1/60 s: 0.5 x 1/60 x 120 = 1 degree
  // The turn stands on the right of the product. Quaternion products do not commute, so swapping
  // the two would describe another rotation.
  EXPECT_TRUE(SameRotation(f->transform()->localRotation(), Tilted(right) * Quaternion::AngleAxis(1, Vector3::up)));

  const Vector3 left(-0.57f, -0.8f, 0.0f);
  Sensors::SetAcceleration(left);
  engine::Transform* t = f->transform();
  // The yaw from the step to the right is cleared, so the expected value holds this step's -1
  // degree alone.
  t->SetLocalRotation(Quaternion::identity);
  h.Step();
  EXPECT_TRUE(SameRotation(t->localRotation(), Tilted(left) * Quaternion::AngleAxis(-1, Vector3::up)));
}

TEST_F(AccelFallBackTest, InsideTheDeadZoneItOnlyTiltsAndItRunsOnGameTime) {
  Zentor::ALPSAccelFallBack* f = Make();
  // A sideways 0.05 is too little to turn, yet the roll of nearly 3 degrees must still be applied.
  const Vector3 slight(0.05f, -1.0f, 0.0f);
  Sensors::SetAcceleration(slight);
  h.Step();
  EXPECT_TRUE(SameRotation(f->transform()->localRotation(), Tilted(slight)));

  const Vector3 right(0.57f, -0.8f, 0.0f);
  Sensors::SetAcceleration(right);
  f->transform()->SetLocalRotation(Quaternion::identity);
  // At half speed the same step turns 0.5 degrees where it turned 1 before, so the turn uses
  // scaled time.
  engine::Time::SetTimeScale(0.5f);
  h.Step();
  EXPECT_TRUE(SameRotation(f->transform()->localRotation(), Tilted(right) * Quaternion::AngleAxis(0.5f, Vector3::up)));
}

}  // namespace
}  // namespace kivra::test
