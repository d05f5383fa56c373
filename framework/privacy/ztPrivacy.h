#pragma once
// The reads of the user's privacy consent that start-up makes. Consents are stored per topic
// under "zt.consent." + topic (1 given, 0 refused, absent: never asked), the consent
// framework's data under "zt.consent.data" ("" when none).

#include <string>

namespace ZT::Privacy::API {

class ztPrivacy {
 public:
  static constexpr const char* TOPIC_BASIC = "basic";
  static constexpr const char* TOPIC_PERSONALADS = "personalads";
  static constexpr const char* TOPIC_TCF = "tcf";
  static constexpr const char* kConsentPrefix = "zt.consent.";
  static constexpr const char* kTcfDataKey = "zt.consent.data";

  ztPrivacy() = delete;

  // The topic's stored consent is 1 (absent counts as refused).
  static bool CheckConsent(const std::string& topic);
  // False whenever consent-framework data is stored; otherwise true when the topic was never asked.
  static bool IsConsentEmpty(const std::string& topic);
  static std::string GetTcfData();
  // The setting "zt_privacy_consent" (default "true"), lower-cased, is not "false".
  static bool IsUserQualifiedForConsent();
};

}  // namespace ZT::Privacy::API
