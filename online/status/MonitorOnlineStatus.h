#pragma once
// Watches whether the device is signed in to the backend and reachable: from when its scene
// starts, while the cloud client holds a live session it sends the backend heartbeat through
// the process's backend client, waits frame by frame for the answer (success: online), then
// waits `interval` seconds of real time and asks again. Signed out it sends nothing, reports
// neither flag and looks again after `interval`, or in the frame after a sign-in succeeds.
// The heartbeat does not extend the cloud client's session, so it stops once that lapses.

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

namespace Zentor {

class MonitorOnlineStatus : public engine::Behaviour {
 public:
  float interval = 10.0f;
  bool authenticatedAndOnline = false;
  bool authenticated = false;

  bool AuthenticatedAndOnline() const { return authenticatedAndOnline; }
  bool Authenticated() const { return authenticated; }

  // Heartbeats sent by this monitor.
  int heartbeatCount() const { return heartbeats_; }

  void Start() override;

 private:
  engine::Routine Monitor();

  int heartbeats_ = 0;
};

}  // namespace Zentor
