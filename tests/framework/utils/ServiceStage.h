#pragma once
// The framework's services as components see them, without the whole start-up: a settings
// object with the shipped main build profile (changed in memory as a test likes) and setting
// values of its own, and the analytics service with the platform ready. Kept across scene loads.

#include <string>
#include <vector>

#include "services/analytics/AnalyticsRecord.h"

namespace Zentor {
class BuildProfile;
class Settings;
}  // namespace Zentor

namespace kivra::test {

class ServiceStage {
 public:
  // Needs a running engine.
  ServiceStage();

  Zentor::Settings* settings() const;
  Zentor::BuildProfile* profile() const;
  // A value in the settings' online layer.
  void SetVariable(const std::string& name, const std::string& value);
  static void SetAnalyticsReady(bool ready);

  static std::vector<services::AnalyticsRecord> Records();
  static std::vector<services::AnalyticsRecord> Events(const std::string& name);
  // The latest value of the user property; "<unset>" when it was never set.
  static std::string UserProperty(const std::string& name);
  static void ClearRecords();
};

}  // namespace kivra::test
