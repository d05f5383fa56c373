/*
 * Turns the engine's XR device on and off over several frames. EnableVR starts Switch as a routine
 * on the owning VR service, and Switch changes XRSettings, waits, then reads the result back
 * before it calls one of the two callbacks. flagSwitching marks a switch under way, and
 * _isDeviceLoaded picks between the short path and the loading path.
 */
#include "framework/vr/VRSystemEngineNative.h"

#include "engine/log/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/time/Time.h"
#include "engine/xr/XRSettings.h"
#include "framework/vr/VRSystem.h"

namespace Zentor {

namespace {

using engine::XRSettings;

void Succeed(const VRSucceeded& succeeded) {
  if (succeeded) succeeded(engine::Camera::main());
}

void Fail(const VRFailed& failed, const std::string& reason) {
  if (failed) failed(reason);
}

}  // namespace

bool VRSystemEngineNative::IsVREnabled() const { return XRSettings::enabled(); }

void VRSystemEngineNative::EnableVR(bool turnOn, VRSucceeded succeeded, VRFailed failed) {
  VRSystem* host = GetVRSystem();
  if (!host) {
    engine::Log::Error("[vr] the '" + _nameID + "' runtime was used before it was initialised");
    Fail(failed, "Couldn't enable VR device (" + _nameID + ")");
    return;
  }
  // The routine runs up to its first wait inside this call, so a real switch has set
  // flagSwitching by the time the call returns.
  host->StartCoroutine(Switch(turnOn, std::move(succeeded), std::move(failed)), "VRSwitch");
}

// The callbacks are taken by value because the routine outlives the call that started it;
// references could dangle after the first wait.
engine::Routine VRSystemEngineNative::Switch(bool turnOn, VRSucceeded succeeded, VRFailed failed) {
  // Nothing to change: the callback runs at once, within EnableVR, and flagSwitching stays
  // untouched.
  if (XRSettings::enabled() == turnOn) {
    Succeed(succeeded);
    co_return;
  }
  flagSwitching = true;

  if (!turnOn) {
    XRSettings::SetEnabled(false);
    co_await engine::NextFrame{};
    XRSettings::LoadDeviceByName(XRSettings::kNoDevice);
    _isDeviceLoaded = false;
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    // Cleared first, so that a callback may ask for another switch without being deferred.
    flagSwitching = false;
    if (XRSettings::enabled()) {
      Fail(failed, "Couldn't disable VR device (" + _nameID + ")");
      co_return;
    }
    if (engine::Camera* cam = engine::Camera::main()) cam->ResetAspect();
    Succeed(succeeded);
    co_return;
  }

  co_await engine::NextFrame{};
  if (_isDeviceLoaded) {
    XRSettings::SetEnabled(true);
    co_await engine::NextFrame{};
    flagSwitching = false;
    if (XRSettings::enabled())
      Succeed(succeeded);
    else
      Fail(failed, "Couldn't enable VR device (" + _nameID + ")");
    co_return;
  }

  co_await engine::NextFrame{};
  XRSettings::LoadDeviceByName(_nameID);
  // If the clock reads 25.0 here, the wait ends at 35.0. The name is tested before the time, so a
  // device that appears on the last check still counts.
  const double deadline = engine::Time::realtimeSinceStartupAsDouble() + kLoadTimeoutSeconds;
  while (true) {
    co_await engine::EndOfFrame{};
    if (XRSettings::loadedDeviceName() == _nameID) break;
    if (engine::Time::realtimeSinceStartupAsDouble() >= deadline) {
      flagSwitching = false;
      const std::string reason = "Couldn't load VR device (" + _nameID + ")";
      engine::Log::Warning("[vr] " + reason + ": not loaded after " +
                           std::to_string(static_cast<int>(kLoadTimeoutSeconds)) + " s");
      Fail(failed, reason);
      co_return;
    }
  }
  XRSettings::SetEnabled(true);
  co_await engine::NextFrame{};
  flagSwitching = false;
  if (XRSettings::enabled()) {
    // Set only after the enabled flag held; after a failure the next attempt takes the loading
    // path again.
    _isDeviceLoaded = true;
    Succeed(succeeded);
  } else {
    Fail(failed, "Couldn't load VR device (" + _nameID + ")");
  }
}

}  // namespace Zentor
