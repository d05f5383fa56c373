/*
 * Answers consent questions straight from PlayerPrefs, without a cached copy, so a check sees the
 * latest stored value. Both setters write, save and then raise the event, in that order, so a
 * listener that reads back gets the new value.
 */
#include "framework/privacy/ztPrivacy.h"

#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/AsciiText.h"
#include "framework/settings/ztSettings.h"

namespace ZT::Privacy::API {

namespace {
// Reached through OnConsentChanged, so that subscribers and the setters share one event.
struct PrivacyState {
  engine::Event<const std::string&> OnConsentChanged;
};
}  // namespace

bool ztPrivacy::CheckConsent(const std::string& topic) {
  return engine::PlayerPrefs::GetInt(kConsentPrefix + topic, 0) == 1;
}

void ztPrivacy::SetConsent(const std::string& topic, bool allowed) {
  engine::PlayerPrefs::SetInt(kConsentPrefix + topic, allowed ? 1 : 0);
  engine::PlayerPrefs::Save();
  // Raised even when the answer is unchanged, unlike in SetTcfData.
  OnConsentChanged().Raise(topic);
}

bool ztPrivacy::IsConsentEmpty(const std::string& topic) {
  if (!GetTcfData().empty()) return false;
  return !engine::PlayerPrefs::HasKey(kConsentPrefix + topic);
}

std::string ztPrivacy::GetTcfData() { return engine::PlayerPrefs::GetString(kTcfDataKey, ""); }

void ztPrivacy::SetTcfData(const std::string& text) {
  if (text == GetTcfData()) return;
  engine::PlayerPrefs::SetString(kTcfDataKey, text);
  engine::PlayerPrefs::Save();
  OnConsentChanged().Raise(TOPIC_TCF);
}

bool ztPrivacy::IsUserQualifiedForConsent() {
  const std::string value = ZT::Settings::API::ztSettings::GetVariable("zt_privacy_consent", "true");
  // "FALSE" exempts the user as "false" does, but "0" or an empty text does not.
  return engine::AsciiText::ToLower(value) != "false";
}

bool ztPrivacy::AllowsPersonalisedAds() { return CheckConsent(TOPIC_BASIC) && CheckConsent(TOPIC_PERSONALADS); }

engine::Event<const std::string&>& ztPrivacy::OnConsentChanged() {
  return engine::Static<PrivacyState>().OnConsentChanged;
}

}  // namespace ZT::Privacy::API
