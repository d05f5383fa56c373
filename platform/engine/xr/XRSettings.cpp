/*
 * Runs device loading as a small state machine over XRDeviceState. LoadDeviceByName only records a
 * request with a due frame; Pump, hooked to the frame start by the first call to state(), later
 * carries it out and changes the loaded device. SetEnabled acts at once, but depends on a load
 * that has already completed. The scripting setters and Configure change the same state, so they
 * also affect a request that is still waiting.
 */
#include "engine/xr/XRSettings.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

constexpr const char* kSection = "xr";

bool IsSupported(const XRDeviceState& s, const std::string& name) {
  return std::find(s.supportedDevices.begin(), s.supportedDevices.end(), name) != s.supportedDevices.end();
}

void ReadBool(const Json& section, const char* key, void (*set)(bool)) {
  auto it = section.find(key);
  if (it == section.end()) return;
  if (it->is_boolean())
    set(it->get<bool>());
  else
    Log::Warning(std::string(kSection) + ": '" + key + "' must be true or false");
}

}  // namespace

XRDeviceState& XRSettings::state() {
  Engine& engine = Engine::Current();
  XRDeviceState& s = engine.Static<XRDeviceState>();
  // The flag sits in the state it guards, so Pump is hooked once for that state however often this
  // is called.
  if (!s.hooked) {
    s.hooked = true;
    engine.AddFrameHook(FramePhase::FrameStart, [] { Pump(); });
  }
  return s;
}

void XRSettings::Pump() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return;
  XRDeviceState& s = engine->Static<XRDeviceState>();
  if (!s.pending || engine->time().frameCount < s.pending->dueFrame) return;
  // Copied because the reset below destroys the string inside the request.
  const std::string name = s.pending->name;
  const bool unload = name == kNoDevice || name.empty();
  // Leaves before the reset, so the request stays pending and can still complete if neverLoads is
  // cleared later.
  if (!unload && s.neverLoads) return;
  s.pending.reset();
  if (unload) {
    // The request has already been dropped here, so a refused unload is not tried again on later
    // frames.
    if (s.refuseDisable && s.enabled) return;  // a device that will not switch off stays
    s.loadedDevice.clear();
    s.enabled = false;
    return;
  }
  // Checked when the load falls due, not when it was asked for, so the device list of that moment
  // counts. A refused name leaves the current device and its enabled flag as they were.
  if (!IsSupported(s, name)) {
    Log::Warning("XR: the device '" + name + "' is not available on this machine");
    return;
  }
  if (s.loadedDevice == name) return;  // already loaded: nothing changes
  s.loadedDevice = name;
  s.enabled = false;
}

bool XRSettings::enabled() { return state().enabled; }

void XRSettings::SetEnabled(bool value) {
  XRDeviceState& s = state();
  if (value) {
    if (s.refuseEnable || s.loadedDevice.empty()) return;
    s.enabled = true;
  } else {
    if (s.refuseDisable) return;
    s.enabled = false;
  }
}

std::string XRSettings::loadedDeviceName() { return state().loadedDevice; }

bool XRSettings::isDeviceActive() {
  const XRDeviceState& s = state();
  return s.enabled && !s.loadedDevice.empty();
}

void XRSettings::LoadDeviceByName(const std::string& name) {
  XRDeviceState& s = state();
  s.loadRequests.push_back(name);
  const uint64_t now = Engine::Current().time().frameCount;
  // Overwrites any waiting request and starts its own delay: asked for at frame 10 with a delay of
  // 3, it is due at frame 13.
  s.pending = XRDeviceState::PendingLoad{name, now + static_cast<uint64_t>(s.loadDelayFrames)};
}

std::vector<std::string> XRSettings::supportedDevices() { return state().supportedDevices; }

void XRSettings::SetSupportedDevices(std::vector<std::string> names) { state().supportedDevices = std::move(names); }
// Clamped because the delay is cast to unsigned: -1 at frame 0 would wrap to a huge due frame that
// is never reached.
void XRSettings::SetLoadDelayFrames(int frames) { state().loadDelayFrames = std::max(0, frames); }
void XRSettings::SetNeverLoads(bool never) { state().neverLoads = never; }
void XRSettings::SetRefuseEnable(bool refuse) { state().refuseEnable = refuse; }
void XRSettings::SetRefuseDisable(bool refuse) { state().refuseDisable = refuse; }

void XRSettings::Configure(const Json& section) {
  if (section.is_null()) return;
  if (!section.is_object()) {
    Log::Warning(std::string(kSection) + ": the section must be an object");
    return;
  }
  for (auto it = section.begin(); it != section.end(); ++it) {
    const std::string& k = it.key();
    if (k != "devices" && k != "loadDelayFrames" && k != "neverLoads" && k != "refuseEnable" && k != "refuseDisable")
      Log::Warning(std::string(kSection) + ": unknown key '" + k + "'");
  }
  if (auto it = section.find("devices"); it != section.end()) {
    bool ok = it->is_array();
    std::vector<std::string> names;
    if (ok)
      for (const auto& n : *it) {
        // One bad entry rejects the whole list, so ["oculus", 5] keeps the previous devices.
        // "None" is barred because Pump takes that name as an unload.
        if (!n.is_string() || n.get<std::string>().empty() || n.get<std::string>() == kNoDevice) {
          ok = false;
          break;
        }
        names.push_back(n.get<std::string>());
      }
    if (ok)
      SetSupportedDevices(std::move(names));
    else
      Log::Warning(std::string(kSection) + ": 'devices' must be a list of device names");
  }
  if (auto it = section.find("loadDelayFrames"); it != section.end()) {
    // The range is checked on the 64-bit value, before the cast to int could cut it. A value
    // written as 2.0 is not an integer and is refused.
    if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 1'000'000)
      SetLoadDelayFrames(static_cast<int>(it->get<int64_t>()));
    else
      Log::Warning(std::string(kSection) + ": 'loadDelayFrames' must be a whole number of frames, 0 or more");
  }
  ReadBool(section, "neverLoads", &XRSettings::SetNeverLoads);
  ReadBool(section, "refuseEnable", &XRSettings::SetRefuseEnable);
  ReadBool(section, "refuseDisable", &XRSettings::SetRefuseDisable);
}

}  // namespace engine
