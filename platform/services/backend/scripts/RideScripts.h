#pragma once
// The rides service's server scripts on the local backend: "trxConsumeVC",
// "trxRegisterRTStats", "trxRewardEarnings", "Follow", "Unfollow" and "GetParkNames", with the
// data rules they rely on (counters and follow lists written by scripts only, a ride's draft
// read by its owner only). The local backend registers them when it is made, as a deployed
// backend has its scripts; installing again replaces them (harmless, tests use it).

namespace services::backend {

class BackendService;
class LocalBackend;

class RideScripts {
 public:
  static void Install(LocalBackend& backend);
  static void Register(BackendService& service);
};

}  // namespace services::backend
