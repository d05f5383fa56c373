#include "framework/privacy/ztPrivacy.h"

#include "engine/storage/PlayerPrefs.h"
#include "engine/util/AsciiText.h"
#include "framework/settings/ztSettings.h"

namespace ZT::Privacy::API {

bool ztPrivacy::CheckConsent(const std::string& topic) {
  return engine::PlayerPrefs::GetInt(kConsentPrefix + topic, 0) == 1;
}

bool ztPrivacy::IsConsentEmpty(const std::string& topic) {
  if (!GetTcfData().empty()) return false;
  return !engine::PlayerPrefs::HasKey(kConsentPrefix + topic);
}

std::string ztPrivacy::GetTcfData() { return engine::PlayerPrefs::GetString(kTcfDataKey, ""); }

bool ztPrivacy::IsUserQualifiedForConsent() {
  const std::string value = ZT::Settings::API::ztSettings::GetVariable("zt_privacy_consent", "true");
  return engine::AsciiText::ToLower(value) != "false";
}

}  // namespace ZT::Privacy::API
