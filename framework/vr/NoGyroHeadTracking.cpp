/*
 * Turns accelerometer and compass readings into local Euler angles once per update. The
 * acceleration is smoothed first, and pitch, roll and tilt are all derived from that smoothed
 * vector. A calibration coroutine runs beside Update: it clears the start heading and, after a
 * wait, sets a flag, upon which Update captures the new start heading. A changed parent starts the
 * calibration again. The overlay drawer is registered while the component is enabled and reads the
 * same smoothed state.
 */
#include "framework/vr/NoGyroHeadTracking.h"

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/time/Time.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/xr/Sensors.h"
#include "framework/core/ZtApi.h"
#include "framework/vr/HeadTrackingMath.h"
#include "framework/vr/OverlayNumber.h"
#include "framework/vr/VRProfile.h"
#include "framework/vr/VRSystem.h"

namespace Zentor {

void NoGyroHeadTracking::Start() {
  if (VRProfile::HasBuildFlag(noCompassTestFlag)) return;
  engine::Sensors::SetCompassEnabled(true);
  StartCalibration();
}

void NoGyroHeadTracking::StartCalibration() {
  // One calibration at a time: a newer one replaces a running one.
  StopCoroutine(kCalibrationRoutine);
  StartCoroutine(CalibrateCompass(), kCalibrationRoutine);
}

engine::Routine NoGyroHeadTracking::CalibrateCompass() {
  // Zero marks the start heading as not captured yet. Update fills it in once the flag below is
  // set, and until then steers the heading towards 0.
  startingHeading_ = 0.0f;
  compassFinishedCalibrating_ = false;
  onCompassCalibrationStarted.Invoke();
  co_await engine::WaitForSeconds(timeToWaitForCompassCalibration);
  onCompassCalibrationFinished.Invoke();
  compassFinishedCalibrating_ = true;
}

void NoGyroHeadTracking::Update() {
  if (enableOnlyInVR) {
    VRSystem* vr = ZtApi::VR();
    if (!vr || !vr->IsVREnabled()) return;
  }
  // The share of the remaining distance covered this frame: 2.5 x 0.02 s = 0.05. A long frame of
  // 0.5 s would give 1.25, and the clamp to 1 prevents overshooting. Unscaled time keeps tracking
  // alive while the game is paused.
  const float rate = engine::Mathf::Clamp01(engine::Time::unscaledDeltaTime() * rotationSpeed);

  // 1. Smoothed unit acceleration.
  const engine::Vector3 a = engine::Sensors::acceleration().normalized();
  // Blending each component shortens the vector while the direction changes. The angles don't
  // suffer, as atan2 depends only on ratios, but the tilt test below compares x itself.
  accelerator =
      engine::Vector3(engine::Mathf::Lerp(accelerator.x, a.x, rate), engine::Mathf::Lerp(accelerator.y, a.y, rate),
                      engine::Mathf::Lerp(accelerator.z, a.z, rate));

  // 2. Compass heading.
  engine::Transform* self = transform();
  engine::Transform* parent = self->parent();
  // Under a new parent the old start heading no longer applies. The new parent is stored before
  // restarting, otherwise the next frame would restart the calibration again. An empty
  // cameraParent skips this test.
  if (cameraParent && cameraParent.get() != parent) {
    cameraParent = engine::Ref<engine::Transform>(parent);
    StartCalibration();
  }
  if (compassFinishedCalibrating_ && startingHeading_ < 0.01f) {
    cameraParent = engine::Ref<engine::Transform>(parent);
    startingHeading_ = engine::Sensors::compassMagneticHeading();
  }
  float h = engine::Sensors::compassMagneticHeading();
  if (useStartingHeading) h -= startingHeading_;
  // LerpAngle goes the short way round, so the wrap at north does no harm: a reading of 10 with a
  // start of 350 gives -340, which is the same direction as 20.
  heading = engine::Mathf::LerpAngle(heading, compassFinishedCalibrating_ ? h : 0.0f, rate);

  // 3. The rotation.
  const float pitch = HeadTrackingMath::PitchDegrees(accelerator);
  const float roll = HeadTrackingMath::Roll(accelerator);
  const engine::Vector3 current = self->localEulerAngles();
  float x = pitch;
  // Pitch runs from 0 to 360, and the values between 90 and 270 lie beyond straight down or
  // straight up. They snap to the nearer limit: 120 becomes 90, 200 becomes 270.
  if (lockUpsideDown) {
    if (pitch > 90.0f && pitch < 180.0f)
      x = 90.0f;
    else if (pitch > 180.0f && pitch < 270.0f)
      x = 270.0f;
  }
  // Comes after the clamp so that the lock wins and the present pitch is kept.
  if (lockVerticalAxis) x = current.x;
  const bool compassOn = engine::Sensors::compassEnabled();
  float y = current.y;
  float z = current.z;
  // With the compass off or the axis locked, y and z keep their present values and only the pitch
  // is driven.
  if (compassOn && !lockHorizontalAxis) {
    // A sideways lean turns the view instead of rolling it: a roll of 30 degrees with a heading of
    // 40 gives a yaw of 70 and no z.
    y = roll * HeadTrackingMath::kRadToDeg + heading;
    z = 0.0f;
  }
  self->SetLocalEulerAngles(engine::Vector3(x, y, z));

  // 4. Tilt events.
  const float zone = accelometerXTiltZone;
  const float tilt = accelerator.x;
  // Once tilted, the events stay quiet until x is back inside the zone, unless they are wanted on
  // every frame. With a zone of 0.2, x = -0.3 raises the left event, -0.25 raises nothing, -0.1
  // clears tilted_, and the next -0.3 raises it again.
  const bool evaluate =
      useTilt && !(useTiltOnlyWhenCompassIsDisabled && compassOn) && (!tilted_ || tiltEventOnEveryFrame);
  if (evaluate) {
    if (tilt < -zone) {
      tilted_ = true;
      onTiltLeftEvent.Invoke();
      onTiltEvent_.Raise(tilt);
    } else if (tilt > zone) {
      tilted_ = true;
      onTiltRightEvent.Invoke();
      onTiltEvent_.Raise(tilt);
    } else {
      tilted_ = false;
    }
  } else if (-zone < tilt && tilt < zone) {
    tilted_ = false;
  }
}

void NoGyroHeadTracking::OnEnable() {
  // The drawer holds a Ref and tests it on each call, so it doesn't depend on the component still
  // existing.
  engine::Ref<NoGyroHeadTracking> self(this);
  guiToken_ = engine::ImmediateGui::AddDrawer(this, [self] {
    if (const NoGyroHeadTracking* t = self.get()) t->DrawOverlay();
  });
}

void NoGyroHeadTracking::OnDisable() {
  engine::ImmediateGui::RemoveDrawer(guiToken_);
  guiToken_ = 0;
}

void NoGyroHeadTracking::DrawOverlay() const {
  if (!VRProfile::HasBuildFlag(debugFlag)) return;
  const engine::Vector3 raw = engine::Sensors::acceleration();
  const float pitchRadians = HeadTrackingMath::PitchRadians(accelerator);
  const float roll = HeadTrackingMath::Roll(accelerator);
  // The sign is flipped for display, so "H-AZ" below, heading minus this value, equals the yaw
  // that Update sets: 40 - (-30) = 70.
  const float rollDegrees = roll * -HeadTrackingMath::kRadToDeg;
  const struct {
    float y;
    const char* label;
    double value;
  } boxes[] = {
      {5, "AX:", OverlayNumber::Round(raw.x, 2)},
      {50, "AY:", OverlayNumber::Round(raw.y, 2)},
      {95, "AZ:", OverlayNumber::Round(raw.z, 2)},
      {150, "RC:", pitchRadians},
      {195, "MYZ:", HeadTrackingMath::YZLength(accelerator)},
      {250, "RZ:", roll},
      {295, "AX:", HeadTrackingMath::PitchDegrees(accelerator)},
      {350, "AZ:", rollDegrees},
      {395, "H:", heading},
      {440, "H-AZ:", heading - rollDegrees},
  };
  for (const auto& box : boxes)
    engine::ImmediateGui::Box(engine::Rect(5.0f, box.y, 200.0f, 40.0f), box.label + OverlayNumber::Format(box.value));
}

KIVRA_REGISTER_COMPONENT(NoGyroHeadTracking, engine::Behaviour) {
  type.Field("rotationSpeed", &NoGyroHeadTracking::rotationSpeed)
      .Field("noCompassTestFlag", &NoGyroHeadTracking::noCompassTestFlag)
      .Field("debugFlag", &NoGyroHeadTracking::debugFlag)
      .Field("useStartingHeading", &NoGyroHeadTracking::useStartingHeading)
      .Field("onCompassCalibrationStarted", &NoGyroHeadTracking::onCompassCalibrationStarted)
      .Field("onCompassCalibrationFinished", &NoGyroHeadTracking::onCompassCalibrationFinished)
      .Field("timeToWaitForCompassCalibration", &NoGyroHeadTracking::timeToWaitForCompassCalibration)
      .Field("lockUpsideDown", &NoGyroHeadTracking::lockUpsideDown)
      .Field("lockHorizontalAxis", &NoGyroHeadTracking::lockHorizontalAxis)
      .Field("lockVerticalAxis", &NoGyroHeadTracking::lockVerticalAxis)
      .Field("enableOnlyInVR", &NoGyroHeadTracking::enableOnlyInVR)
      .Field("useTilt", &NoGyroHeadTracking::useTilt)
      .Field("useTiltOnlyWhenCompassIsDisabled", &NoGyroHeadTracking::useTiltOnlyWhenCompassIsDisabled)
      .Field("accelometerXTiltZone", &NoGyroHeadTracking::accelometerXTiltZone)
      .Field("onTiltLeftEvent", &NoGyroHeadTracking::onTiltLeftEvent)
      .Field("onTiltRightEvent", &NoGyroHeadTracking::onTiltRightEvent)
      .Field("tiltEventOnEveryFrame", &NoGyroHeadTracking::tiltEventOnEveryFrame)
      .Field("accelerator", &NoGyroHeadTracking::accelerator)
      .Field("heading", &NoGyroHeadTracking::heading)
      .Field("cameraParent", &NoGyroHeadTracking::cameraParent);
}

}  // namespace Zentor
