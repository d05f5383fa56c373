/*
 * Runs the start-up screen from its loading indicator to its own removal. TryActivateMessage is
 * the turning point: it either performs the ready action and closes, or shows the message and
 * leaves the rest to OnClickOK, whose coroutine performs the action one step later. While the
 * message shows, Update watches for Escape and keeps the button highlights in step with the event
 * system's selection. Independently of that path, the scene-loaded handler set up in Awake
 * destroys the screen when a later scene arrives. The texts and the link come from ztSettings, so
 * the settings should be loaded before the message is offered.
 */
#include "framework/startup/StartupUI.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/eventsystems/StandaloneInputModule.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/SettingsNumber.h"
#include "framework/core/ZtApi.h"
#include "framework/input/ControlInput.h"
#include "framework/input/UniversalStandaloneInputModule.h"
#include "framework/settings/ztSettings.h"
#include "framework/vr/UniversalVRViewer.h"
#include "services/device/Links.h"

namespace Zentor {

namespace {

using ZT::Settings::API::ztSettings;

constexpr int kDefaultFontSize = 14;
const engine::Vector3 kVRPosition(0.0f, 0.0f, 600.0f);
constexpr float kVRScale = 0.5f;

// Reads each object's own flag up the parent chain; a null start gives true.
bool SelfAndParentsActive(const engine::GameObject* go) {
  for (; go; go = go->parent())
    if (!go->activeSelf()) return false;
  return true;
}

}  // namespace

// ---- Lifecycle ----

void StartupUI::Awake() {
  // The handler holds a Ref and checks it on each call rather than using a bare this, since the
  // screen may be gone when a scene loads.
  engine::Ref<StartupUI> self(this);
  sceneLoadedToken_ =
      engine::Engine::Current().scenes().sceneLoaded.Subscribe([self](engine::Scene* scene, engine::LoadSceneMode) {
        StartupUI* ui = self.get();
        // Index 0 is the scene this screen starts in, so loading it must not remove the screen.
        if (!ui || !scene || scene->buildIndex() == 0) return;
        engine::Destroy(ui->gameObject());
      });
}

void StartupUI::OnDestroy() {
  // The engine is looked up in the form that may give null, because this can run when there is no
  // current engine left to unsubscribe from.
  if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->scenes().sceneLoaded.Unsubscribe(sceneLoadedToken_);
}

void StartupUI::Update() {
  engine::GameObject* msg = msgRoot.get();
  // Escape quits only while the message is really visible; during plain loading it does nothing
  // here.
  if (!msg || !msg->activeInHierarchy()) return;
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
    engine::Application::Quit();
    return;
  }
  ShowHighlights();
}

// ---- Interfaces ----

void StartupUI::Init() {
  // Update leaves the highlights alone while the panel is hidden, so they are put into a known
  // state here.
  SwitchHighlight(HighlightOf(buttonOK.get()), false);
  SwitchHighlight(HighlightOf(buttonMore.get()), false);
  if (engine::GameObject* loading = loadingRoot.get()) loading->SetActive(false);
  if (engine::GameObject* msg = msgRoot.get()) msg->SetActive(false);
}

void StartupUI::ActiveLoading(bool active) {
  if (engine::GameObject* loading = loadingRoot.get()) loading->SetActive(active);
}

void StartupUI::EnterVRMode() {
  // The flag and the world-space canvas are set even without a viewer; only the placement below
  // depends on one.
  vrEnabled = true;
  engine::Canvas* c = canvas.get();
  if (c) c->renderMode = engine::RenderMode::WorldSpace;
  UniversalVRViewer* viewer = UniversalVRViewer::instance();
  if (!viewer) return;
  engine::Transform* screen = transform();
  // The new parent comes first because the position, rotation and scale that follow are local to
  // it: 600 units along the viewer's z axis at half size.
  screen->SetParent(viewer->transform(), false);
  screen->SetLocalPosition(kVRPosition);
  screen->SetLocalRotation(engine::Quaternion::identity);
  screen->SetLocalScale(engine::Vector3(kVRScale, kVRScale, kVRScale));
  // A canvas of its own below the screen sits at the screen's place; one on the screen's own
  // object keeps the placement just made.
  if (c && c->gameObject() != gameObject()) {
    engine::Transform* ct = c->transform();
    ct->SetLocalPosition(engine::Vector3::zero);
    ct->SetLocalScale(engine::Vector3::one);
    ct->SetLocalRotation(engine::Quaternion::identity);
  }
}

void StartupUI::TryActivateMessage() {
  const std::string text = ztSettings::GetVariable("zt_msg_text", "");
  const std::string style = ztSettings::GetVariable("zt_msg_style", "terms");
  const std::string okLabel = ztSettings::GetVariable("zt_msg_oklabel", "OK");
  const std::string moreLabel = ztSettings::GetVariable("zt_msg_morelabel", "privacy policy");
  const std::string moreUrl = ztSettings::GetVariable("zt_msg_moreurl", "");
  // "18" gives 18 and a missing setting gives "14", while a text such as "big" fails to parse and
  // falls back to kDefaultFontSize.
  const int fontSize =
      Internal::SettingsNumber::ParseInt(ztSettings::GetVariable("zt_msg_fontsize", "14")).value_or(kDefaultFontSize);

  // A message nobody could answer (scene data without the panel or its OK button) would hold
  // the app on this screen for good: go on as without one.
  const bool answerable = msgRoot && buttonOK;
  if (!text.empty() && !answerable)
    engine::Log::Warning("[zentor] start message not shown: the start-up screen has no message panel or OK button");
  const bool show = !text.empty() && answerable;
  if (engine::GameObject* msg = msgRoot.get()) msg->SetActive(show);
  if (!show) {
    // The ready action runs before the screen starts to close. The one-second delay keeps the
    // screen up a little longer, while Close removes its event system at once.
    DoActionReady();
    Close(1.0f);
    return;
  }

  // The framework object records the notice. In VR the screen hangs under the viewer, so the
  // notice goes to the framework object itself rather than to the screen's parent.
  if (ZtApi* framework = ZtApi::instance())
    framework->gameObject()->SendMessage("_ShowStartMessage");
  else if (engine::GameObject* parent = gameObject()->parent())
    parent->SendMessage("_ShowStartMessage");

  if (engine::Text* t = uiTxtMsg.get()) {
    t->fontSize = fontSize;
    t->text = text;
  }
  if (engine::Text* t = uiTxtOK.get()) t->text = okLabel;

  if (style == kStyleUpdate) {
    engine::Image* okImage = buttonOK ? buttonOK->image() : nullptr;
    engine::Image* moreImage = buttonMore ? buttonMore->image() : nullptr;
    // The swap exchanges whatever colours the buttons have at that moment, so running it a second
    // time would put the old ones back. Both images must exist, or neither is touched.
    if (okImage && moreImage) std::swap(okImage->color, moreImage->color);
    if (engine::Text* a = uiTxtOK.get())
      if (engine::Text* b = uiTxtMore.get()) std::swap(a->color, b->color);
  }

  if (engine::Button* more = buttonMore.get()) more->gameObject()->SetActive(!moreUrl.empty());
  if (engine::Text* t = uiTxtMore.get(); t && !moreUrl.empty()) t->text = moreLabel;

  ControlInput* input = ZtApi::Input();
  // The input module is settled before the OK button is selected below, so the selection is made
  // with the final module in place.
  if (!input || !input->IsUsingGameInput()) UseStandardInputModule();

  // Selecting OK lets a keyboard or controller answer at once, and gives ShowHighlights a button
  // to light. Without any event system the button is asked to select itself.
  if (engine::Button* ok = buttonOK.get()) {
    if (engine::EventSystem* es = Events())
      es->SetSelectedGameObject(ok->gameObject());
    else
      ok->Select();
  }
}

void StartupUI::OnClickOK() {
  // The press is counted and saved before the screen changes or the ready action runs, so it does
  // not depend on how those go.
  engine::PlayerPrefs::SetInt(kOkCountKey, engine::PlayerPrefs::GetInt(kOkCountKey, 0) + 1);
  engine::PlayerPrefs::Save();
  // Hiding the panel also ends the Escape handling in Update, so the app can't be quit that way
  // once the user has agreed.
  if (engine::GameObject* msg = msgRoot.get()) msg->SetActive(false);
  if (ZtApi* framework = ZtApi::instance(); framework && framework->showLoadingUI) ActiveLoading(true);
  StartCoroutine(FinishOK(), "FinishOK");
}

engine::Routine StartupUI::FinishOK() {
  // Puts the ready action off to the end of the frame, after the panel has been hidden and the
  // loading indicator switched on.
  co_await engine::EndOfFrame{};
  DoActionReady();
  // A delay of 0 leaves the event system's object out of the explicit destruction that Close does
  // for longer delays.
  Close(0.0f);
}

void StartupUI::OnClickMore() {
  // Read again at the press, so a link changed since the message appeared, for instance by a late
  // remote answer, is the one opened.
  const std::string url = ztSettings::GetVariable("zt_msg_moreurl", "");
  if (!url.empty()) services::Links::Open(url);
}

void StartupUI::DoActionReady() {
  if (ZtApi* framework = ZtApi::instance()) framework->DoActionReady();
}

void StartupUI::Close(float delay) {
  if (delay > 0)
    if (engine::EventSystem* es = eventSystem.get()) engine::Destroy(es->gameObject());
  // A negative delay counts as 0.
  engine::Destroy(gameObject(), delay > 0 ? delay : 0.0f);
}

// Screens already marked for destruction are passed over, so a caller is not handed one on its way
// out. If several remain, the first one found is returned.
StartupUI* StartupUI::FindInScene() {
  // Objects of a scene still being woken are not active yet, so look at their own flags.
  for (StartupUI* ui : engine::FindObjectsOfType<StartupUI>(true))
    if (!ui->IsDestroyRequested() && !ui->gameObject()->IsDestroyRequested() && SelfAndParentsActive(ui->gameObject()))
      return ui;
  return nullptr;
}

// ---- Helpers ----

engine::EventSystem* StartupUI::Events() const {
  // The screen's own event system has priority; the current one stands in when the reference is
  // unset or its object is gone.
  if (engine::EventSystem* es = eventSystem.get()) return es;
  return engine::EventSystem::current();
}

void StartupUI::UseStandardInputModule() {
  engine::EventSystem* es = Events();
  if (!es) return;
  engine::GameObject* go = es->gameObject();
  // The gaze module is switched off, not removed, so it remains on the object and can be enabled
  // again.
  if (auto* gaze = go->GetComponent<UniversalStandaloneInputModule>()) gaze->SetEnabled(false);
  engine::StandaloneInputModule* standard = ControlInput::EngineStandaloneModule(go);
  // Added only when the lookup finds none, so repeated calls reuse the same module.
  if (!standard) standard = go->AddComponent<engine::StandaloneInputModule>();
  standard->SetEnabled(true);
  // Must follow both switches, so that the event system refreshes its modules from their new
  // states.
  es->UpdateModules();
}

void StartupUI::ShowHighlights() {
  engine::EventSystem* es = Events();
  engine::GameObject* selected = es ? es->currentSelectedGameObject() : nullptr;
  engine::GameObject* ok = buttonOK ? buttonOK->gameObject() : nullptr;
  engine::GameObject* more = buttonMore ? buttonMore->gameObject() : nullptr;
  // Nothing selected turns both highlights off, but a selected object that is neither button
  // matches no branch and leaves them as they were.
  if (!selected) {
    SwitchHighlight(HighlightOf(buttonOK.get()), false);
    SwitchHighlight(HighlightOf(buttonMore.get()), false);
  } else if (selected == ok) {
    SwitchHighlight(HighlightOf(buttonOK.get()), true);
    SwitchHighlight(HighlightOf(buttonMore.get()), false);
  } else if (selected == more) {
    SwitchHighlight(HighlightOf(buttonOK.get()), false);
    SwitchHighlight(HighlightOf(buttonMore.get()), true);
  }
}

void StartupUI::SwitchHighlight(engine::Animation* anim, bool on) {
  if (!anim) return;
  anim->SetEnabled(on);
  // ShowHighlights calls this on each update, so an animation that is already playing must not be
  // started over.
  if (on && !anim->isPlaying()) anim->Play();
}

engine::Animation* StartupUI::HighlightOf(const engine::Button* button) {
  return button ? button->GetComponent<engine::Animation>() : nullptr;
}

// Members are registered by text name, so renaming one in the class does not change its string
// here, and a new scene-data field needs an entry of its own.
KIVRA_REGISTER_COMPONENT(StartupUI, engine::Behaviour) {
  type.Field("gotoScene", &StartupUI::gotoScene)
      .Field("loadingRoot", &StartupUI::loadingRoot)
      .Field("msgRoot", &StartupUI::msgRoot)
      .Field("uiTxtMsg", &StartupUI::uiTxtMsg)
      .Field("buttonOK", &StartupUI::buttonOK)
      .Field("uiTxtOK", &StartupUI::uiTxtOK)
      .Field("buttonMore", &StartupUI::buttonMore)
      .Field("uiTxtMore", &StartupUI::uiTxtMore)
      .Field("eventSystem", &StartupUI::eventSystem)
      .Field("canvas", &StartupUI::canvas)
      .Field("vrEnabled", &StartupUI::vrEnabled)
      .Method("Init", &StartupUI::Init)
      .Method("ActiveLoading", &StartupUI::ActiveLoading)
      .Method("EnterVRMode", &StartupUI::EnterVRMode)
      .Method("TryActivateMessage", &StartupUI::TryActivateMessage)
      .Method("OnClickOK", &StartupUI::OnClickOK)
      .Method("OnClickMore", &StartupUI::OnClickMore)
      .Method("DoActionReady", &StartupUI::DoActionReady)
      .Method("Close", &StartupUI::Close);
}

}  // namespace Zentor
