#pragma once
// The analytics service on "[analytics]". For now it takes the framework's "SystemInit"
// message and keeps the user properties it is given, in order; sending them is not built yet.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/core/IAnalyticsService.h"
#include "framework/core/SystemInitRecord.h"

namespace Zentor {

class Settings;

class Analytics : public engine::Behaviour, public IAnalyticsService {
 public:
  // Message from the framework object, with its settings object.
  void SystemInit(Settings* settings);

  void TrackUserProperty(const std::string& name, const std::string& value) override;

  const std::vector<std::pair<std::string, std::string>>& userProperties() const { return userProperties_; }
  const SystemInitRecord& systemInit() const { return systemInit_; }

 private:
  SystemInitRecord systemInit_;
  std::vector<std::pair<std::string, std::string>> userProperties_;
};

}  // namespace Zentor
