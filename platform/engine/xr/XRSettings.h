#pragma once
// The engine's XR device switch, as app code uses it (XRSettings::LoadDeviceByName("cardboard"),
// XRSettings::SetEnabled(true)) and tests and the player's services file script it.
//
// A load takes effect at the start of a later frame (one frame later by default); loading the
// name "None" unloads. A newer request replaces one still in progress. Loading another device
// or unloading turns the enabled flag off (loading the loaded one changes nothing); the flag
// can only go on while a device is loaded.
//
// The services file's "xr" section (see Configure):
//   "xr": {"devices": ["cardboard", "oculus", "split"], "loadDelayFrames": 1,
//          "neverLoads": false, "refuseEnable": false, "refuseDisable": false}

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/xr/XRDeviceState.h"

namespace engine {

class XRSettings {
 public:
  static constexpr const char* kNoDevice = "None";

  static XRDeviceState& state();

  // ---- As the app uses it ----
  static bool enabled();
  static void SetEnabled(bool value);
  // The loaded device's name; empty when none is loaded.
  static std::string loadedDeviceName();
  static bool isDeviceActive();
  static void LoadDeviceByName(const std::string& name);
  static std::vector<std::string> supportedDevices();

  // ---- Scripting ----
  static void SetSupportedDevices(std::vector<std::string> names);
  // 0 or more frames; negative values count as 0.
  static void SetLoadDelayFrames(int frames);
  static void SetNeverLoads(bool never);
  // The enabled flag stays off when asked on.
  static void SetRefuseEnable(bool refuse);
  // Stereo cannot be switched off: the flag stays on and a device that is on stays loaded.
  static void SetRefuseDisable(bool refuse);
  // Applies a services-file section; keys it does not know and values of the wrong kind are
  // reported as warnings and skipped.
  static void Configure(const Json& section);

 private:
  static void Pump();
};

}  // namespace engine
