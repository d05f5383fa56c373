#pragma once
// What the framework asks of the analytics service on "[analytics]" (the component is created
// by its registered type name, so the framework does not depend on the analytics library).

#include <string>

namespace Zentor {

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;
  virtual void TrackUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace Zentor
