#pragma once
// Head tracking without a gyroscope, for the split-stereo runtime: pitch and roll from the
// smoothed accelerometer, yaw from the compass (after a short calibration) plus the roll, and
// optional tilt events when the phone leans sideways past a zone. With the build flag named by
// noCompassTestFlag the compass stays off and the yaw is left alone; with the one named by
// debugFlag a sensor overlay is drawn in each GUI pass.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/messaging/Event.h"
#include "engine/messaging/EventList.h"
#include "engine/routines/Routine.h"

namespace Zentor {

class NoGyroHeadTracking : public engine::Behaviour {
 public:
  static constexpr const char* kCalibrationRoutine = "CalibrateCompass";

  float rotationSpeed = 2.5f;
  std::string noCompassTestFlag = "TEST_NO_COMPASS";
  std::string debugFlag = "DEBUG";
  bool useStartingHeading = true;
  engine::EventList onCompassCalibrationStarted;
  engine::EventList onCompassCalibrationFinished;
  float timeToWaitForCompassCalibration = 1.0f;
  bool lockUpsideDown = true;
  bool lockHorizontalAxis = false;
  bool lockVerticalAxis = false;
  bool enableOnlyInVR = true;
  bool useTilt = false;
  bool useTiltOnlyWhenCompassIsDisabled = true;
  float accelometerXTiltZone = 0.2f;
  engine::EventList onTiltLeftEvent;
  engine::EventList onTiltRightEvent;
  bool tiltEventOnEveryFrame = false;
  engine::Vector3 accelerator;  // smoothed unit acceleration
  float heading = 0.0f;
  engine::Ref<engine::Transform> cameraParent;

  // The tilt as a number (accelerator x), raised after the left or right event.
  int SubscribeTilt(std::function<void(float)> listener) { return onTiltEvent_.Subscribe(std::move(listener)); }
  void UnsubscribeTilt(int token) { onTiltEvent_.Unsubscribe(token); }

  bool compassFinishedCalibrating() const { return compassFinishedCalibrating_; }
  float startingHeading() const { return startingHeading_; }
  bool tilted() const { return tilted_; }

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine CalibrateCompass();
  void StartCalibration();
  void DrawOverlay() const;

  float startingHeading_ = 0.0f;
  bool compassFinishedCalibrating_ = false;
  bool tilted_ = false;
  engine::Event<float> onTiltEvent_;
  int guiToken_ = 0;
};

}  // namespace Zentor
