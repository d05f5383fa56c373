#pragma once
// The engine's XR device switch as a stand-in: which devices the machine offers, which one is
// loaded, the enabled flag, a load in progress, and how tests and the services file script it
// (load delay in frames, loads that never complete, an enabled flag that refuses to change).
// Kept per process (engine::Static<XRDeviceState>()).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct XRDeviceState {
  struct PendingLoad {
    std::string name;
    uint64_t dueFrame = 0;
  };

  std::vector<std::string> supportedDevices{"cardboard", "oculus", "split"};
  std::string loadedDevice;  // empty: nothing loaded
  bool enabled = false;
  std::optional<PendingLoad> pending;
  std::vector<std::string> loadRequests;  // every name asked for, in order

  // Scripting.
  int loadDelayFrames = 1;     // frames until a load completes (at a frame start; the next one at the earliest)
  bool neverLoads = false;     // device loads never complete (unloading still does)
  bool refuseEnable = false;   // the enabled flag stays off when asked on
  bool refuseDisable = false;  // the enabled flag stays on when asked off, and the device stays loaded

  bool hooked = false;
};

}  // namespace engine
