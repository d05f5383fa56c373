#pragma once
// The analytics component's side that the framework sees: the framework, and the libraries
// that cannot include this one, reach the service through IAnalyticsService; every call is
// passed to Analytics' static facade, which applies the rules.

#include <string>

#include "engine/core/Behaviour.h"
#include "framework/core/IAnalyticsService.h"

namespace Zentor {

class AnalyticsServiceBridge : public engine::Behaviour, public IAnalyticsService {
 public:
  void TrackUserProperty(const std::string& name, const std::string& value) override;
  void TrackEvent(const std::string& eventName) override;
  void TrackEvent(const std::string& eventName, const Values& values) override;
};

}  // namespace Zentor
