#pragma once
// The consent dialog below a PrivacyConsentManager: a quick panel (agree tick, then OK gives
// every topic) and a detailed panel with one row per topic (tick each, then confirm stores each
// answer). Its click operations are bound to the buttons in the scene.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ZT::Privacy::Behaviours {

class PrivacyConsentManager;

class PrivacyConsentUIImpl : public engine::Behaviour {
 public:
  // ---- Scene data: the quick panel ----
  engine::Ref<engine::GameObject> rootQuick;
  engine::Ref<engine::Image> imgQuickBackground;
  engine::Ref<engine::Image> imgQuickLogo;
  engine::Ref<engine::Text> txtQuickTop;
  engine::Ref<engine::Text> txtQuickBottom;
  engine::Ref<engine::Text> txtQuickAgree;
  engine::Ref<engine::Text> txtQuickOK;
  engine::Ref<engine::Text> txtQuickPrivacy;
  engine::Ref<engine::Button> butAgree;
  engine::Ref<engine::Button> butOK;
  engine::Ref<engine::Image> imgAccept;
  // ---- Scene data: the detailed panel ----
  engine::Ref<engine::GameObject> rootDetail;
  engine::Ref<engine::Image> imgDetailBackground;
  engine::Ref<engine::GameObject> rootTopics;  // one row object per topic, in topic order
  engine::Ref<engine::Text> txtDetailedOK;
  engine::Ref<engine::Text> txtDetailedQuestions;
  engine::Ref<engine::Text> txtDetailedPrivacy;

  // ---- State ----
  bool agreed = false;
  std::vector<bool> agreedTopics;
  engine::Color colorFocus = engine::Color::white;

  void Init(PrivacyConsentManager* manager);
  void ActivateQuickUI();
  void ActivateDetailedUI();
  void CloseUI();
  bool IsActive() const;

  void ClickQuickAgree();
  void ClickQuickOK();
  void ClickPolicy();
  void ClickConsentTopic(int index);
  void ClickConfirm();

  void Update() override;

 private:
  void UpdateRow(int index);
  std::vector<engine::GameObject*> Rows() const;

  engine::Ref<PrivacyConsentManager> manager_;
};

}  // namespace ZT::Privacy::Behaviours
