#pragma once
// The static state of ztCloud, in the running engine's per-process slot
// (engine::Static<ztCloudState>()), so a relaunch in one process starts clean.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "online/cloud/CloudResult.h"

namespace services::backend {
class BackendClient;
}

namespace ZT::Cloud::API {

struct ztCloudState {
  // "The minimum date" of the immune clock: nothing has happened yet.
  static constexpr int64_t kMinimumDate = std::numeric_limits<int64_t>::min();

  std::optional<std::string> _authenticationData;  // the last successful authentication reply
  int64_t _authTime = kMinimumDate;                // immune-clock ms when it arrived
  int64_t _serverTimeAtAuthentication = 0;         // its data.server_time, Unix ms
  int64_t _lastApiCall = kMinimumDate;             // immune-clock ms of the last successful call
  engine::Ref<services::backend::BackendClient> _bc;

  // One sign-in at a time: callers that come while one is in flight (or while its reply is
  // being handed out) are answered from that reply.
  enum class AuthPhase { Idle, InFlight, Delivering };
  struct AuthWaiter {
    CloudCallback succeeded;
    CloudCallback failed;
  };
  AuthPhase authPhase = AuthPhase::Idle;
  std::vector<AuthWaiter> authWaiters;
};

}  // namespace ZT::Cloud::API
