#pragma once
// The native-ad service's client component, on an object of its own: named request
// parameters, then an ad request whose answer comes later, on the main thread, through the
// success callback (with the ad) or the failure callback (with a text). The answer dies with
// the component: a client destroyed or deactivated before it arrives calls neither.

#include <functional>
#include <map>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"
#include "services/nativeads/NativeAdModel.h"

namespace services {

class NativeAdClient : public engine::Behaviour {
 public:
  using Succeeded = std::function<void(const NativeAdModel&)>;
  using Failed = std::function<void(const std::string&)>;

  void SetParameter(const std::string& name, const std::string& value) { parameters_[name] = value; }
  // Seconds of real time a request may take before it fails with "Request timeout"; 0 (the
  // default) waits as long as the service takes.
  void SetTimeout(double seconds) { timeout_ = seconds > 0 ? seconds : 0.0; }
  const std::map<std::string, std::string>& parameters() const { return parameters_; }

  // Asks the service (NativeAdService::Current) for an ad.
  void Request(Succeeded succeeded, Failed failed);
  int requestCount() const { return requests_; }

 private:
  engine::Routine Deliver(double delay, bool filled, NativeAdModel ad, std::string failure, Succeeded succeeded,
                          Failed failed);

  std::map<std::string, std::string> parameters_;
  int requests_ = 0;
  double timeout_ = 0.0;
};

}  // namespace services
