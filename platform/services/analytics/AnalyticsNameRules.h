#pragma once
// The rules the hosted analytics service applies to what it receives: event and parameter
// names of 1 to 40 letters, digits and '_', starting with a letter and not with a reserved
// prefix ("firebase_", "google_", "ga_"); user-property names of at most 24 such characters;
// text parameter values of at most 100 bytes and user-property values of at most 36. The
// local platform uses them to flag, never to drop.

#include <string>
#include <string_view>
#include <vector>

#include "services/analytics/AnalyticsParameter.h"

namespace services {

class AnalyticsNameRules {
 public:
  AnalyticsNameRules() = delete;

  static constexpr size_t kMaxEventName = 40;
  static constexpr size_t kMaxParameterName = 40;
  static constexpr size_t kMaxUserPropertyName = 24;
  static constexpr size_t kMaxTextValue = 100;
  static constexpr size_t kMaxUserPropertyValue = 36;

  // What is wrong with the event, or "" when nothing is.
  static std::string CheckEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);
  static std::string CheckUserProperty(std::string_view name, std::string_view value);

 private:
  static std::string CheckName(std::string_view what, std::string_view name, size_t maxLength);
};

}  // namespace services
