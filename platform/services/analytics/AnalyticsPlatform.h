#pragma once
// The analytics platform as start-up sees it: a dependency check that answers once, on a
// thread of its own, whether the platform can be used, and the creation of its default app.
// One per running engine.

#include <functional>
#include <memory>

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

  // The running engine's platform: the local one, configured from the services file's
  // "analytics" section, unless another was installed.
  static AnalyticsPlatform& Current();
  static void Install(std::unique_ptr<AnalyticsPlatform> platform);
};

}  // namespace services
