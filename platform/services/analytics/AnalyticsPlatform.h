#pragma once
// The analytics platform: a dependency check that answers once, on a thread of its own,
// whether the platform can be used, the creation of its default app, and the calls that send:
// events by name, with or without typed parameters (kept in the order given), and user
// properties. The sending calls are accepted at any time, also before the dependency check
// has answered. One per running engine.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsParameter.h"
#include "services/analytics/DependencyStatus.h"

namespace services {

class AnalyticsPlatform {
 public:
  using Answer = std::function<void(DependencyStatus)>;

  virtual ~AnalyticsPlatform() = default;

  // Checks the platform's dependencies. The answer comes later, on another thread; the
  // handler must only touch thread-safe state.
  virtual void CheckAndFixDependencies(Answer answer) = 0;
  // Creates the platform's default app instance (once the dependencies are available).
  virtual void CreateDefaultApp() = 0;

  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

  // The running engine's platform: the local one, configured from the services file's
  // "analytics" section, unless another was installed.
  static AnalyticsPlatform& Current();
  static void Install(std::unique_ptr<AnalyticsPlatform> platform);
};

}  // namespace services
