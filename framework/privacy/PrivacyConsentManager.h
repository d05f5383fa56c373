#pragma once
// The privacy consent screen of a scene: its topics, texts and styling, the quick and detailed
// dialog below it (PrivacyConsentUIImpl), and the ad-mediation service's consent flow for a
// user who was already asked (ShowUI). When its scene starts it raises OnUserQualified when the
// mediation service has reported a GDPR user, else OnUserNotQualified.
//
// With askOnStart set (the first scene sets it) the quick dialog also opens at scene start for
// a user whom the app must ask (ztPrivacy::IsUserQualifiedForConsent) and who has never
// answered the basic topic; later launches do not ask again. It decides once the framework's
// initialisation is done (the settings that may exempt the user are known then), or after
// kAskWaitSeconds of real time without it.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/messaging/EventList.h"
#include "engine/resources/Sprite.h"
#include "engine/routines/Routine.h"
#include "framework/privacy/ConsentTopic.h"

namespace ZT::Privacy::Behaviours {

class PrivacyConsentUIImpl;

class PrivacyConsentManager : public engine::Behaviour {
 public:
  static constexpr double kAskWaitSeconds = 30.0;

  // ---- Scene data ----
  std::vector<ConsentTopic> consentTopics;
  std::string font = "Arial";
  int fontSize = 14;
  engine::Ref<engine::Sprite> background;
  engine::Ref<engine::Sprite> logo;
  std::string textQuickConsent;
  std::string textQuickWithdraw;
  std::string textDetailedContactUs;
  std::string textAgree;
  std::string textOK;
  std::string privacyURL;
  bool askOnStart = false;
  engine::EventList OnUserQualified;
  engine::EventList OnUserNotQualified;

  // ---- State ----
  bool cmpShowing = false;

  // Opens the mediation service's consent flow; the argument is not used.
  void ShowUI(bool detailedUI);
  bool IsShowingUI() const { return cmpShowing; }
  // The mediation service's configuration exists and its user geography is GDPR.
  bool IsUserQualifiedForConsent() const;
  bool IsConsentGiven(const std::string& topic) const;
  // Every topic is consented.
  bool IsFullConsentGiven() const;
  // Every required topic is consented.
  bool IsPartialConsentGiven() const;
  void ConfirmFullConsent();
  bool IsCmp() const { return true; }
  void CloseUI() {}

  PrivacyConsentUIImpl* dialog() const { return dialog_.get(); }

  void Start() override;

 private:
  engine::Routine AskWhenReady();

  engine::Ref<PrivacyConsentUIImpl> dialog_;
};

}  // namespace ZT::Privacy::Behaviours
