/*
 * Runs the two panels of the consent dialog and holds the user's ticks until they are confirmed.
 * Init comes first: it closes the panels, keeps the manager and applies its font; the two Activate
 * methods then fill a panel and show it. Clicks change only agreed or agreedTopics until
 * ClickQuickOK or ClickConfirm stores the answers through the manager's topics. The quick panel is
 * repainted from agreed on every Update, a detailed row only when the panel opens or the row is
 * clicked. Topics, ticks and row objects are matched by index, so their orders must agree.
 */
#include "framework/privacy/PrivacyConsentUIImpl.h"

#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "framework/privacy/PrivacyConsentManager.h"
#include "services/device/Links.h"

namespace ZT::Privacy::Behaviours {

namespace {

// Depth-first search that returns the first match. The root's own name is not tested, and a null
// root finds nothing.
engine::GameObject* FindDescendant(engine::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (const auto& child : root->children()) {
    if (child->name() == name) return child.get();
    if (engine::GameObject* found = FindDescendant(child.get(), name)) return found;
  }
  return nullptr;
}

// Sets the size and the resize maximum together so that the two agree; a missing text is skipped.
void StyleText(engine::Text* text, const std::string& font, int size) {
  if (!text) return;
  text->font = font;
  text->fontSize = size;
  text->resizeTextMaxSize = size;
}

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

void Show(engine::GameObject* go, bool active) {
  if (go) go->SetActive(active);
}

void Paint(engine::Button* button, const engine::Color& color) {
  if (button)
    if (engine::Image* image = button->image()) image->color = color;
}

}  // namespace

void PrivacyConsentUIImpl::Init(PrivacyConsentManager* manager) {
  CloseUI();
  manager_ = engine::Ref<PrivacyConsentManager>(manager);
  // Takes the focus colour from the scene's button, so it must run before Update paints that
  // button grey. Without an image, colorFocus keeps the value it had.
  if (engine::Button* agree = butAgree.get())
    if (engine::Image* image = agree->image()) colorFocus = image->color;
  if (engine::Button* ok = butOK.get()) ok->SetInteractable(agreed);
  if (engine::Image* tick = imgAccept.get()) tick->SetEnabled(agreed);
  const std::string font = manager ? manager->font : std::string("Arial");
  const int size = manager ? manager->fontSize : 14;
  // Integer division rounds the steps down: size 14 gives 14 + 4 = 18 here and 14 - 3 = 11 below.
  const int larger = size + size / 3;
  const int smaller = size - size / 4;
  StyleText(txtQuickTop.get(), font, size);
  StyleText(txtQuickBottom.get(), font, size);
  StyleText(txtDetailedQuestions.get(), font, size);
  StyleText(txtQuickAgree.get(), font, larger);
  StyleText(txtQuickOK.get(), font, larger);
  StyleText(txtDetailedOK.get(), font, larger);
  StyleText(txtQuickPrivacy.get(), font, smaller);
  StyleText(txtDetailedPrivacy.get(), font, smaller);
  // One unticked entry per row object, not per topic; stored answers are read when the detailed
  // panel opens.
  agreedTopics.assign(Rows().size(), false);
}

void PrivacyConsentUIImpl::Update() {
  if (engine::Button* ok = butOK.get()) ok->SetInteractable(agreed);
  if (engine::Image* tick = imgAccept.get()) tick->SetEnabled(agreed);
  // The focus colour marks the button to press next: agree while unticked, OK once ticked. The
  // other one is grey.
  Paint(butAgree.get(), agreed ? engine::Color::grey : colorFocus);
  Paint(butOK.get(), agreed ? colorFocus : engine::Color::grey);
}

void PrivacyConsentUIImpl::ActivateQuickUI() {
  // Every opening starts unticked, whatever consents are stored.
  agreed = false;
  PrivacyConsentManager* m = manager_.get();
  if (engine::Image* bg = imgQuickBackground.get(); bg && m) bg->sprite = m->background;
  if (engine::Image* logo = imgQuickLogo.get()) {
    logo->sprite = m ? m->logo : engine::Ref<engine::Sprite>();
    // The image is switched off when there is no logo sprite to show.
    logo->SetEnabled(static_cast<bool>(logo->sprite));
  }
  if (m) {
    SetText(txtQuickTop.get(), m->textQuickConsent);
    SetText(txtQuickBottom.get(), m->textQuickWithdraw);
    SetText(txtQuickAgree.get(), m->textAgree);
    SetText(txtQuickOK.get(), m->textOK);
  }
  Show(rootQuick.get(), true);
}

void PrivacyConsentUIImpl::ActivateDetailedUI() {
  PrivacyConsentManager* m = manager_.get();
  if (engine::Image* bg = imgDetailBackground.get(); bg && m) bg->sprite = m->background;
  const std::vector<engine::GameObject*> rows = Rows();
  // Keeps the length in step with the rows should their number have changed since Init; entries
  // that have a topic are overwritten below.
  agreedTopics.resize(rows.size(), false);
  const size_t topics = m ? m->consentTopics.size() : 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    // With three topics and five rows, rows 0 to 2 are filled and rows 3 and 4 are hidden.
    if (i < topics) {
      rows[i]->SetName(m->consentTopics[i].topicId);
      // Reloads the stored answer, dropping any unconfirmed tick. It must precede UpdateRow, which
      // draws from agreedTopics.
      agreedTopics[i] = m->consentTopics[i].IsSet();
      rows[i]->SetActive(true);
      UpdateRow(static_cast<int>(i));
    } else {
      rows[i]->SetActive(false);
    }
  }
  Show(rootDetail.get(), true);
}

// Only hides the panels; ticks not yet confirmed are not stored.
void PrivacyConsentUIImpl::CloseUI() {
  Show(rootQuick.get(), false);
  Show(rootDetail.get(), false);
}

bool PrivacyConsentUIImpl::IsActive() const {
  const engine::GameObject* quick = rootQuick.get();
  const engine::GameObject* detail = rootDetail.get();
  return (quick && quick->activeSelf()) || (detail && detail->activeSelf());
}

void PrivacyConsentUIImpl::ClickQuickAgree() { agreed = !agreed; }

// Does not test agreed itself: it relies on butOK being interactable only while agreed is true.
void PrivacyConsentUIImpl::ClickQuickOK() {
  if (PrivacyConsentManager* m = manager_.get()) m->ConfirmFullConsent();
  engine::Log::Info("================================= CONFIRM PRIVACY (QUICK)");
  CloseUI();
}

void PrivacyConsentUIImpl::ClickPolicy() {
  if (PrivacyConsentManager* m = manager_.get(); m && !m->privacyURL.empty()) services::Links::Open(m->privacyURL);
}

void PrivacyConsentUIImpl::ClickConsentTopic(int index) {
  // The index comes from the scene's button binding, so one without an entry is ignored.
  if (index < 0 || static_cast<size_t>(index) >= agreedTopics.size()) return;
  agreedTopics[index] = !agreedTopics[index];
  UpdateRow(index);
}

void PrivacyConsentUIImpl::ClickConfirm() {
  engine::Log::Info("================================= CONFIRM PRIVACY");
  // Stops at the shorter list, so a topic without a tick entry keeps its stored consent. An
  // unticked topic is stored as refused.
  if (PrivacyConsentManager* m = manager_.get())
    for (size_t i = 0; i < m->consentTopics.size() && i < agreedTopics.size(); ++i)
      m->consentTopics[i].OnConsent(agreedTopics[i]);
  CloseUI();
}

// Builds a fresh list in child order on each call. The pointers are borrowed from the root's
// children, so they should not be kept; a missing root gives an empty list.
std::vector<engine::GameObject*> PrivacyConsentUIImpl::Rows() const {
  std::vector<engine::GameObject*> rows;
  if (engine::GameObject* root = rootTopics.get())
    for (const auto& child : root->children()) rows.push_back(child.get());
  return rows;
}

void PrivacyConsentUIImpl::UpdateRow(int index) {
  PrivacyConsentManager* m = manager_.get();
  const std::vector<engine::GameObject*> rows = Rows();
  // Rows, topics and ticks have independent lengths, so the index is checked against all three.
  if (!m || index < 0 || static_cast<size_t>(index) >= rows.size() ||
      static_cast<size_t>(index) >= m->consentTopics.size() || static_cast<size_t>(index) >= agreedTopics.size())
    return;
  const ConsentTopic& topic = m->consentTopics[index];
  const bool on = agreedTopics[index];
  engine::GameObject* row = rows[index];
  // Only the parts below the row's first child are searched. A row without children passes null
  // on, and the lookups find nothing.
  engine::GameObject* first = row->children().empty() ? nullptr : row->children().front().get();
  if (engine::GameObject* go = FindDescendant(first, "@@text@@"))
    if (auto* text = go->GetComponent<engine::Text>()) {
      text->text = topic.description;
      text->fontStyle = engine::FontStyle::Normal;
    }
  if (engine::GameObject* go = FindDescendant(first, "@@img-agree@@"))
    if (auto* tick = go->GetComponent<engine::Image>()) tick->SetEnabled(on);
  // These two texts belong to the whole panel; each row refresh sets them again to the same
  // values.
  SetText(txtDetailedOK.get(), m->textOK);
  SetText(txtDetailedQuestions.get(), m->textDetailedContactUs);
  if (engine::GameObject* go = FindDescendant(first, "@@buttonagree@@"))
    if (auto* image = go->GetComponent<engine::Image>())
      image->color = on ? colorFocus : (topic.required ? engine::Color::red : engine::Color::grey);
}

KIVRA_REGISTER_COMPONENT(PrivacyConsentUIImpl, engine::Behaviour) {
  // agreedTopics and manager_ are not registered, since Init sets them at run time.
  type.Field("rootQuick", &PrivacyConsentUIImpl::rootQuick)
      .Field("imgQuickBackground", &PrivacyConsentUIImpl::imgQuickBackground)
      .Field("imgQuickLogo", &PrivacyConsentUIImpl::imgQuickLogo)
      .Field("txtQuickTop", &PrivacyConsentUIImpl::txtQuickTop)
      .Field("txtQuickBottom", &PrivacyConsentUIImpl::txtQuickBottom)
      .Field("txtQuickAgree", &PrivacyConsentUIImpl::txtQuickAgree)
      .Field("txtQuickOK", &PrivacyConsentUIImpl::txtQuickOK)
      .Field("txtQuickPrivacy", &PrivacyConsentUIImpl::txtQuickPrivacy)
      .Field("butAgree", &PrivacyConsentUIImpl::butAgree)
      .Field("butOK", &PrivacyConsentUIImpl::butOK)
      .Field("imgAccept", &PrivacyConsentUIImpl::imgAccept)
      .Field("rootDetail", &PrivacyConsentUIImpl::rootDetail)
      .Field("imgDetailBackground", &PrivacyConsentUIImpl::imgDetailBackground)
      .Field("rootTopics", &PrivacyConsentUIImpl::rootTopics)
      .Field("txtDetailedOK", &PrivacyConsentUIImpl::txtDetailedOK)
      .Field("txtDetailedQuestions", &PrivacyConsentUIImpl::txtDetailedQuestions)
      .Field("txtDetailedPrivacy", &PrivacyConsentUIImpl::txtDetailedPrivacy)
      .Field("agreed", &PrivacyConsentUIImpl::agreed)
      .Field("colorFocus", &PrivacyConsentUIImpl::colorFocus)
      .Method("Init", &PrivacyConsentUIImpl::Init)
      .Method("ActivateQuickUI", &PrivacyConsentUIImpl::ActivateQuickUI)
      .Method("ActivateDetailedUI", &PrivacyConsentUIImpl::ActivateDetailedUI)
      .Method("CloseUI", &PrivacyConsentUIImpl::CloseUI)
      .Method("IsActive", &PrivacyConsentUIImpl::IsActive)
      .Method("ClickQuickAgree", &PrivacyConsentUIImpl::ClickQuickAgree)
      .Method("ClickQuickOK", &PrivacyConsentUIImpl::ClickQuickOK)
      .Method("ClickPolicy", &PrivacyConsentUIImpl::ClickPolicy)
      .Method("ClickConsentTopic", &PrivacyConsentUIImpl::ClickConsentTopic)
      .Method("ClickConfirm", &PrivacyConsentUIImpl::ClickConfirm);
}

}  // namespace ZT::Privacy::Behaviours
