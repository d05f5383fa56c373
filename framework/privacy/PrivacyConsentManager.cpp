/*
 * Connects a scene's consent screen to the stored consents and to the mediation service. Start
 * hands this object to the dialog, raises one of the two qualification events and may leave
 * AskWhenReady to open the quick panel. Two separate tests of qualification are in play: the
 * member function reads the geography the mediation service reports, while the one in ztPrivacy
 * reads a setting. Answers pass through ConsentTopic into ztPrivacy, and the checks read them back
 * from there, so no copy is kept here.
 */
#include "framework/privacy/PrivacyConsentManager.h"

#include "engine/core/Reflect.h"
#include "engine/time/Time.h"
#include "framework/core/ZtApi.h"
#include "framework/privacy/PrivacyConsentUIImpl.h"
#include "framework/privacy/ztPrivacy.h"
#include "services/admediation/AdMediation.h"

namespace ZT::Privacy::Behaviours {

using API::ztPrivacy;

void ConsentTopic::OnConsent(bool set) const { ztPrivacy::SetConsent(topicId, set); }

bool ConsentTopic::IsSet() const { return ztPrivacy::CheckConsent(topicId); }

void PrivacyConsentManager::Start() {
  if (PrivacyConsentUIImpl* ui = GetComponentInChildren<PrivacyConsentUIImpl>(true)) {
    dialog_ = engine::Ref<PrivacyConsentUIImpl>(ui);
    // Init closes both panels, so it has to run before AskWhenReady can open the quick one.
    ui->Init(this);
  }
  // Decided once: a configuration that is still absent counts as not qualified, and its later
  // arrival raises nothing here.
  if (IsUserQualifiedForConsent())
    OnUserQualified.Invoke();
  else
    OnUserNotQualified.Invoke();
  if (askOnStart) StartCoroutine(AskWhenReady(), "AskWhenReady");
}

engine::Routine PrivacyConsentManager::AskWhenReady() {
  // The deadline is a fixed point in real time: a start at 12.5 s stops waiting at 42.5 s.
  const double until = engine::Time::realtimeSinceStartupAsDouble() + kAskWaitSeconds;
  co_await engine::WaitUntil(
      [until] { return Zentor::ZtApi::IsInitDone() || engine::Time::realtimeSinceStartupAsDouble() >= until; });
  // Also reached after a timeout. Stored consent-framework data makes IsConsentEmpty false, so
  // such a user is not asked.
  if (ztPrivacy::IsUserQualifiedForConsent() && ztPrivacy::IsConsentEmpty(ztPrivacy::TOPIC_BASIC))
    if (PrivacyConsentUIImpl* ui = dialog_.get()) ui->ActivateQuickUI();
}

void PrivacyConsentManager::ShowUI(bool) {
  // Set before the call, so that a callback arriving inside it still leaves the flag false.
  cmpShowing = true;
  engine::Ref<PrivacyConsentManager> self(this);
  services::AdMediation::Current().ShowConsentFlowForExistingUser([self](std::optional<services::ErrorInfo>) {
    // The reference is checked because the manager may be gone when the flow ends. The flag is
    // cleared with or without an error.
    if (PrivacyConsentManager* m = self.get()) m->cmpShowing = false;
  });
}

bool PrivacyConsentManager::IsUserQualifiedForConsent() const {
  auto configuration = services::AdMediation::Current().GetSdkConfiguration();
  return configuration && configuration->consentFlowUserGeography == services::ConsentFlowUserGeography::Gdpr;
}

bool PrivacyConsentManager::IsConsentGiven(const std::string& topic) const { return ztPrivacy::CheckConsent(topic); }

// Reads the store for each topic; an empty topic list counts as full consent.
bool PrivacyConsentManager::IsFullConsentGiven() const {
  for (const ConsentTopic& t : consentTopics)
    if (!t.IsSet()) return false;
  return true;
}

// With a required topic given and an optional one refused, this is true while IsFullConsentGiven
// is false.
bool PrivacyConsentManager::IsPartialConsentGiven() const {
  for (const ConsentTopic& t : consentTopics)
    if (t.required && !t.IsSet()) return false;
  return true;
}

void PrivacyConsentManager::ConfirmFullConsent() {
  // Optional topics are given too. Each one saves and raises OnConsentChanged separately, so three
  // topics mean three events.
  for (const ConsentTopic& t : consentTopics) t.OnConsent(true);
}

KIVRA_REGISTER_COMPONENT(PrivacyConsentManager, engine::Behaviour) {
  type.Field("consentTopics", &PrivacyConsentManager::consentTopics)
      .Field("font", &PrivacyConsentManager::font)
      .Field("fontSize", &PrivacyConsentManager::fontSize)
      .Field("background", &PrivacyConsentManager::background)
      .Field("logo", &PrivacyConsentManager::logo)
      .Field("textQuickConsent", &PrivacyConsentManager::textQuickConsent)
      .Field("textQuickWithdraw", &PrivacyConsentManager::textQuickWithdraw)
      .Field("textDetailedContactUs", &PrivacyConsentManager::textDetailedContactUs)
      .Field("textAgree", &PrivacyConsentManager::textAgree)
      .Field("textOK", &PrivacyConsentManager::textOK)
      .Field("privacyURL", &PrivacyConsentManager::privacyURL)
      .Field("askOnStart", &PrivacyConsentManager::askOnStart)
      .Field("OnUserQualified", &PrivacyConsentManager::OnUserQualified)
      .Field("OnUserNotQualified", &PrivacyConsentManager::OnUserNotQualified)
      .Field("cmpShowing", &PrivacyConsentManager::cmpShowing)
      .Method("ShowUI", &PrivacyConsentManager::ShowUI)
      .Method("IsShowingUI", &PrivacyConsentManager::IsShowingUI)
      .Method("IsUserQualifiedForConsent", &PrivacyConsentManager::IsUserQualifiedForConsent)
      .Method("IsConsentGiven", &PrivacyConsentManager::IsConsentGiven)
      .Method("IsFullConsentGiven", &PrivacyConsentManager::IsFullConsentGiven)
      .Method("IsPartialConsentGiven", &PrivacyConsentManager::IsPartialConsentGiven)
      .Method("ConfirmFullConsent", &PrivacyConsentManager::ConfirmFullConsent)
      .Method("IsCmp", &PrivacyConsentManager::IsCmp)
      .Method("CloseUI", &PrivacyConsentManager::CloseUI);
}

}  // namespace ZT::Privacy::Behaviours
