#pragma once
// The native-ad service behind the client component (NativeAdClient): given the request's
// named parameters ("apptoken", "bundleid"), it answers with an ad or a failure text, after a
// delay. One per running engine.

#include <map>
#include <memory>
#include <string>

#include "services/nativeads/NativeAdModel.h"

namespace services {

class NativeAdService {
 public:
  struct Answer {
    bool filled = false;
    NativeAdModel ad;
    // Given to the failure callback when not filled.
    std::string failure;
    // Seconds of real time until the answer reaches the client.
    double delay = 0.0;
  };

  virtual ~NativeAdService() = default;

  virtual Answer Request(const std::map<std::string, std::string>& parameters) = 0;

  // The running engine's service: the local one, configured from the services file's
  // "nativeads" section, unless another was installed.
  static NativeAdService& Current();
  static void Install(std::unique_ptr<NativeAdService> service);
};

}  // namespace services
