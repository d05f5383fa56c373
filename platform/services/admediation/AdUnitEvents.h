#pragma once
// The events of one ad kind, each with the ad unit it concerns; only rewarded ads raise
// `receivedReward`.

#include <string>

#include "services/admediation/AdInfo.h"
#include "services/admediation/AdReward.h"
#include "services/admediation/ErrorInfo.h"
#include "services/admediation/MediationEvent.h"

namespace services {

struct AdUnitEvents {
  MediationEvent<const std::string&, const AdInfo&> loaded;
  MediationEvent<const std::string&, const ErrorInfo&> loadFailed;
  MediationEvent<const std::string&, const AdInfo&> displayed;
  MediationEvent<const std::string&, const ErrorInfo&, const AdInfo&> displayFailed;
  MediationEvent<const std::string&, const AdInfo&> hidden;
  MediationEvent<const std::string&, const AdInfo&> clicked;
  MediationEvent<const std::string&, const AdReward&, const AdInfo&> receivedReward;
  MediationEvent<const std::string&, const AdInfo&> revenuePaid;
};

}  // namespace services
