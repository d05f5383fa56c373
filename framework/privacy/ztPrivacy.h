#pragma once
// The user's privacy consent. Consents are stored per topic under "zt.consent." + topic (1
// given, 0 refused, absent: never asked), the consent framework's data under
// "zt.consent.data" ("" when none). Every change is saved at once and reported through
// OnConsentChanged with the topic ("tcf" for the consent framework's data).
//
// The ad services read consent only through here: an ad service is handed the stored consent
// before it initialises (AllowsPersonalisedAds), and again whenever a topic changes.

#include <string>

#include "engine/messaging/Event.h"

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
  // Stores 1 or 0, saves and raises OnConsentChanged(topic).
  static void SetConsent(const std::string& topic, bool allowed);
  // False whenever consent-framework data is stored; otherwise true when the topic was never asked.
  static bool IsConsentEmpty(const std::string& topic);
  static std::string GetTcfData();
  // Stores, saves and raises OnConsentChanged("tcf") only when the text differs from the stored one.
  static void SetTcfData(const std::string& text);
  // The setting "zt_privacy_consent" (default "true"), lower-cased, is not "false".
  static bool IsUserQualifiedForConsent();
  // What an ad service may do with this user: personalised ads only with both the basic and the
  // personalised-ads consent given (1); never asked and refused (0) both count as no.
  static bool AllowsPersonalisedAds();

  static engine::Event<const std::string&>& OnConsentChanged();
};

}  // namespace ZT::Privacy::API
