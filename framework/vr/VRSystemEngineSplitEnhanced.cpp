/*
 * Adds head tracking and a screen that stays awake to the engine's stereo switch. EnableVR wraps
 * the success callback so that OnVREnhance runs once the switch has succeeded, and OnSceneChange
 * runs it again for the camera it is given. OnVREnhance takes the mode from the engine, so the
 * same call adds tracking after switching on and disables it after switching off.
 */
#include "framework/vr/VRSystemEngineSplitEnhanced.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/rendering/Camera.h"
#include "engine/xr/Sensors.h"
#include "framework/vr/GyroCamera.h"
#include "framework/vr/NoGyroHeadTracking.h"
#include "framework/vr/VRProfile.h"
#include "framework/vr/VRSystem.h"

namespace Zentor {

namespace {

// The object carries an enabled component of that kind.
template <class T>
void EnsureEnabled(engine::GameObject* go) {
  T* c = go->GetComponent<T>();
  if (!c) c = go->AddComponent<T>();
  if (c) c->SetEnabled(true);
}

template <class T>
void DisableIfPresent(engine::GameObject* go) {
  if (T* c = go->GetComponent<T>()) c->SetEnabled(false);
}

}  // namespace

VRSystemEngineSplitEnhanced::VRSystemEngineSplitEnhanced() : VRSystemEngineNative(VRSystem::VR_SPLITSSTEREO) {}

void VRSystemEngineSplitEnhanced::Start(engine::Camera* cam) {
  if (IsVREnabled()) engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

void VRSystemEngineSplitEnhanced::EnableVR(bool turnOn, VRSucceeded succeeded, VRFailed failed) {
  // The runtime lives as long as the VR service that runs the switch, so `this` outlives it.
  VRSystemEngineNative::EnableVR(
      turnOn,
      [this, succeeded = std::move(succeeded)](engine::Camera* camera) {
        // Runs before the caller's callback, which therefore finds the tracking already set.
        OnVREnhance(camera);
        if (succeeded) succeeded(camera);
      },
      std::move(failed));
}

void VRSystemEngineSplitEnhanced::OnSceneChange(engine::Camera* camera) { OnVREnhance(camera); }

void VRSystemEngineSplitEnhanced::OnVREnhance(engine::Camera* camera) {
  const BuildProfile& bp = VRProfile::Current();
  if (IsVREnabled()) {
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    if (!camera) return;
    engine::GameObject* go = camera->gameObject();
    // The sensor decides first: with a gyroscope and useEnableHeadtracking off, neither tracker is
    // added, even if useAccelerometerNoGyro is on.
    if (engine::Sensors::supportsGyroscope()) {
      if (bp.useEnableHeadtracking) EnsureEnabled<GyroCamera>(go);
    } else if (bp.useAccelerometerNoGyro) {
      EnsureEnabled<NoGyroHeadTracking>(go);
    }
    return;
  }
  if (!camera) return;
  engine::GameObject* go = camera->gameObject();
  // Only the profile is asked here, not the sensor; a tracker that was never added is skipped by
  // DisableIfPresent.
  if (bp.useEnableHeadtracking) DisableIfPresent<GyroCamera>(go);
  if (bp.useAccelerometerNoGyro) DisableIfPresent<NoGyroHeadTracking>(go);
}

}  // namespace Zentor
