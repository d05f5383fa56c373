#include "online/status/MonitorOnlineStatus.h"

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "online/cloud/ztCloud.h"
#include "services/backend/BackendClient.h"

namespace Zentor {

using ZT::Cloud::API::ztCloud;

namespace {
double Now() { return engine::Engine::Current().time().realtimeSinceStartup; }
}  // namespace

void MonitorOnlineStatus::Start() {
  if (!std::isfinite(interval) || interval < 0) {
    engine::Log::Warning("[online-status] the interval must be a number of seconds, 0 or more; using 10");
    interval = 10.0f;
  }
  StartCoroutine(Monitor(), "MonitorOnlineStatus");
}

engine::Routine MonitorOnlineStatus::Monitor() {
  while (true) {
    if (ztCloud::IsAuthenticated()) {
      authenticated = true;
      // Straight through the client: the cloud client's own requests would stamp the session.
      engine::Ref<services::backend::BackendClient> client(ztCloud::_bc());
      auto answered = std::make_shared<bool>(false);
      engine::Ref<MonitorOnlineStatus> self(this);
      if (services::backend::BackendClient* bc = client.get()) {
        ++heartbeats_;
        bc->Heartbeat(
            [self, answered](const std::string&) {
              *answered = true;
              if (MonitorOnlineStatus* s = self.get()) s->authenticatedAndOnline = true;
            },
            [self, answered](int, int, const std::string&) {
              *answered = true;
              if (MonitorOnlineStatus* s = self.get()) s->authenticatedAndOnline = false;
            });
        // Frame by frame until it answered (a client that goes away takes its answer with it).
        while (!*answered && client) co_await engine::NextFrame{};
      }
      co_await engine::WaitForSecondsRealtime(interval);
    } else {
      authenticated = false;
      authenticatedAndOnline = false;
      // Signed out: the next round comes after the interval, or as soon as a sign-in succeeds.
      const double until = Now() + interval;
      do {
        co_await engine::NextFrame{};
      } while (!ztCloud::IsAuthenticated() && Now() < until);
    }
  }
}

KIVRA_REGISTER_COMPONENT(MonitorOnlineStatus, engine::Behaviour) {
  type.Field("interval", &MonitorOnlineStatus::interval)
      .Field("authenticatedAndOnline", &MonitorOnlineStatus::authenticatedAndOnline)
      .Field("authenticated", &MonitorOnlineStatus::authenticated)
      .Method("AuthenticatedAndOnline", &MonitorOnlineStatus::AuthenticatedAndOnline)
      .Method("Authenticated", &MonitorOnlineStatus::Authenticated);
}

}  // namespace Zentor
