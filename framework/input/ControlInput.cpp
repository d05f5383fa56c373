/*
 * Answers named axis and button reads from several input sources and fits the UI event systems
 * with a matching input module. SystemInit stores the settings and decides whether the input
 * package is used; the flags it sets steer the reads, the keyboard fallback and the patching.
 * Automatic patching runs at the end of the starting frame and after each scene load, and does
 * nothing while the package is unused or the profile does not ask for it. LateUpdate tracks the VR
 * exit request for the Back button.
 */
#include "framework/input/ControlInput.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/eventsystems/StandaloneInputModule.h"
#include "engine/input/Input.h"
#include "engine/input/gameinput/GameInput.h"
#include "engine/input/gameinput/GameInputStandaloneModule.h"
#include "engine/input/gameinput/InputManager.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/core/ZtApi.h"
#include "framework/input/DaydreamInput.h"
#include "framework/input/UniversalStandaloneInputModule.h"
#include "framework/settings/Settings.h"
#include "framework/vr/UniversalVRViewer.h"
#include "framework/vr/VRSystem.h"

namespace Zentor {

using engine::gameinput::GameInput;

ControlInput::~ControlInput() = default;

void ControlInput::SystemInit(Settings* settings) {
  systemInit_.Record(gameObject(), settings);
  _settings = engine::Ref<Settings>(settings);
  // Needs _settings to be stored already, because profile() reads the build profile through it.
  InitGameInput();
  const BuildProfile* bp = profile();
  // A repeated SystemInit replaces any supplier set through SetOverrideInput: a Daydream profile
  // installs a new one, everything else leaves none.
  if (bp && bp->vr == VRRuntime::Daydream)
    _overideInput = std::make_unique<DaydreamInputSupplier>();
  else
    _overideInput.reset();
}

// Null as long as no settings object is held, so callers have to test the result before using it.
const BuildProfile* ControlInput::profile() const {
  Settings* s = _settings.get();
  return s ? s->BuildProfile() : nullptr;
}

// Clears the flags first, so each early return leaves the package unused and reads go to the
// engine's input. The package is switched on only when it is ready and player 0 exists; a missing
// fallback controller does not prevent that.
void ControlInput::InitGameInput() {
  _gameInputOn = false;
  _playerFound = false;
  _controllerFound = false;
  const BuildProfile* bp = profile();
  if (bp && bp->disableGameInput) return;
  if (!engine::FindObjectOfType<engine::gameinput::InputManager>() || !GameInput::isReady()) {
    engine::Log::Warning("[zen-tor] no input manager of the game-input package found: the framework does not use it");
    return;
  }
  if (!GameInput::GetPlayer(0)) {
    engine::Log::Error("[zen-tor] player 0 of the game-input package is not available: the framework does not use it");
    return;
  }
  _playerFound = true;
  if (bp && bp->enableFallbackController) {
    _controllerFound = GameInput::GetPlayer(0)->GetCustomControllerWithTag(kFallbackTag) != nullptr;
    // A nonzero token means the handler is already subscribed, so another SystemInit does not add
    // a second one. The handler holds a Ref and tests it, so it does nothing once the component is
    // gone.
    if (_controllerFound && fallbackToken_ == 0) {
      engine::Ref<ControlInput> self(this);
      fallbackToken_ = GameInput::InputSourceUpdateEvent().Subscribe([self] {
        if (ControlInput* ci = self.get()) ci->OnUpdateFallbackInput();
      });
    }
  }
  _gameInputOn = true;
}

// Asks the package on each call instead of keeping a pointer. _playerFound records only what was
// true at initialisation, so callers still handle null.
engine::gameinput::Player* ControlInput::player() const { return _playerFound ? GameInput::GetPlayer(0) : nullptr; }

engine::gameinput::CustomController* ControlInput::controller() const {
  engine::gameinput::Player* p = _controllerFound ? player() : nullptr;
  return p ? p->GetCustomControllerWithTag(kFallbackTag) : nullptr;
}

// Runs on the package's input-source update and copies the held state of the keys, not their
// edges, into the custom controller. The numbers must match the button ids of the controller
// tagged kFallbackTag.
void ControlInput::OnUpdateFallbackInput() {
  // While blocked nothing is written, not even false.
  if (_blockCustom) return;
  engine::gameinput::CustomController* c = controller();
  if (!c) return;
  using engine::Input;
  using engine::KeyCode;
  c->SetButtonValueById(0, Input::GetKey(KeyCode::DownArrow));
  c->SetButtonValueById(1, Input::GetKey(KeyCode::UpArrow));
  c->SetButtonValueById(2, Input::GetKey(KeyCode::LeftArrow));
  c->SetButtonValueById(3, Input::GetKey(KeyCode::RightArrow));
  // Three keys share this button, so it reads as held until the last of them is released.
  c->SetButtonValueById(
      4, Input::GetKey(KeyCode::JoystickButton0) || Input::GetKey(KeyCode::Space) || Input::GetKey(KeyCode::Return));
  c->SetButtonValueById(6, Input::GetKey(KeyCode::F2));
}

float ControlInput::GetAxis(const std::string& axis) {
  if (InputSupplier* s = _overideInput.get(); s && s->IsActive()) {
    const float v = s->GetAxis(axis);
    // Exactly 0 counts as no answer from a supplier that is not exclusive: 0.4 is returned at
    // once, while 0 passes the question on to player 0 or the engine.
    if (v != 0.0f) return v;
    if (s->IsExclusive()) return 0.0f;
  }
  // Player 0's value is final even when it is 0; the engine's axis is read only if the package is
  // off or the player cannot be found.
  if (_gameInputOn)
    if (engine::gameinput::Player* p = player()) return p->GetAxis(axis);
  return engine::Input::HasAxis(axis) ? engine::Input::GetAxis(axis) : 0.0f;
}

// The return value says whether a source answered, and `value` says what it answered. The two are
// separate because an exclusive supplier can answer "not pressed", which has to end the search. On
// a false return `value` is left untouched.
bool ControlInput::EarlyButton(const std::string& name, Read read, bool& value) {
  if (InputSupplier* s = _overideInput.get(); s && s->IsActive()) {
    const bool v = read == Read::Held   ? s->GetButton(name)
                   : read == Read::Down ? s->GetButtonDown(name)
                                        : s->GetButtonUp(name);
    if (v || s->IsExclusive()) {
      value = v;
      return true;
    }
  }
  if (name == BACK || name == CANCEL) {
    using engine::Input;
    using engine::KeyCode;
    const bool escape = read == Read::Held   ? Input::GetKey(KeyCode::Escape)
                        : read == Read::Down ? Input::GetKeyDown(KeyCode::Escape)
                                             : Input::GetKeyUp(KeyCode::Escape);
    if (escape) {
      value = true;
      return true;
    }
  }
  // Only BACK follows the VR exit request; CANCEL shares just the Escape key with it.
  if (name == BACK) {
    bool vr = false;
    if (read == Read::Held) {
      VRSystem* system = ZtApi::VR();
      vr = system && system->IsRequestingExit();
    } else {
      // Down and Up use the state left by the last LateUpdate, so a request that begins after it
      // shows up here only after the next one, while Held asks the VR system directly.
      vr = _backVRstate == (read == Read::Down ? 1 : -1);
    }
    if (vr) {
      value = true;
      return true;
    }
  }
  return false;
}

bool ControlInput::ReadButton(const std::string& name, Read read) {
  bool value = false;
  if (EarlyButton(name, read, value)) return value;
  // As in GetAxis, an available player 0 has the last word, also with false.
  if (_gameInputOn)
    if (engine::gameinput::Player* p = player())
      return read == Read::Held   ? p->GetButton(name)
             : read == Read::Down ? p->GetButtonDown(name)
                                  : p->GetButtonUp(name);
  if (!engine::Input::HasButton(name)) return false;
  using engine::Input;
  return read == Read::Held   ? Input::GetButton(name)
         : read == Read::Down ? Input::GetButtonDown(name)
                              : Input::GetButtonUp(name);
}

bool ControlInput::GetButton(const std::string& button) { return ReadButton(button, Read::Held); }
bool ControlInput::GetButtonDown(const std::string& button) { return ReadButton(button, Read::Down); }
bool ControlInput::GetButtonUp(const std::string& button) { return ReadButton(button, Read::Up); }

// Searches with find, so asking for an unknown tag adds no entry. An unknown tag and an empty
// label both give an empty string.
std::string ControlInput::GetLabel(const std::string& labelTag) const {
  auto it = labels.find(labelTag);
  return it == labels.end() ? std::string() : it->second;
}

void ControlInput::SetLabel(const std::string& labelTag, const std::string& labelText) { labels[labelTag] = labelText; }

void ControlInput::ClearLabel(const std::string& labelTag) { labels.erase(labelTag); }

bool ControlInput::WasControllerUsed() const {
  engine::gameinput::Player* p = _gameInputOn ? player() : nullptr;
  return p && p->GetLastActiveController() != nullptr;
}

void ControlInput::Awake() {
  engine::Ref<ControlInput> self(this);
  sceneLoadedToken_ =
      engine::Engine::Current().scenes().sceneLoaded.Subscribe([self](engine::Scene*, engine::LoadSceneMode) {
        if (ControlInput* ci = self.get()) ci->PatchEventSystems(false);
      });
}

void ControlInput::Start() { StartCoroutine(PatchAfterStart(), "PatchAfterStart"); }

// Covers the event systems already present at start, including those created during this frame;
// scenes loaded later are handled by the sceneLoaded handler.
engine::Routine ControlInput::PatchAfterStart() {
  co_await engine::EndOfFrame{};
  PatchEventSystems(false);
}

void ControlInput::OnDestroy() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  // Without a current engine there is no scene list to unsubscribe from.
  if (!e) return;
  e->scenes().sceneLoaded.Unsubscribe(sceneLoadedToken_);
  if (fallbackToken_) GameInput::InputSourceUpdateEvent().Unsubscribe(fallbackToken_);
}

// Follows the exit request as 0 for idle, 1 for requested and -1 for just withdrawn. Requests of
// false, true, true, false, false leave 0, 1, 1, -1, 0. The -1 lasts for one pass even if a new
// request has come in, because the state returns to 0 before it can become 1. Without a viewer it
// drops straight to 0, skipping -1.
void ControlInput::LateUpdate() {
  if (!UniversalVRViewer::instance()) {
    _backVRstate = 0;
    return;
  }
  VRSystem* vr = ZtApi::VR();
  const bool requesting = vr && vr->IsRequestingExit();
  if (_backVRstate == 0 && requesting)
    _backVRstate = 1;
  else if (_backVRstate == 1 && !requesting)
    _backVRstate = -1;
  else if (_backVRstate == -1)
    _backVRstate = 0;
}

namespace {
// True only for a Daydream profile; a system controller under any other VR kind does not count.
bool DaydreamControllerConnected(const BuildProfile* bp) {
  if (!bp || bp->vr != VRRuntime::Daydream) return false;
  VRSystem* vr = ZtApi::VR();
  return vr && vr->IsSystemControllerConnected();
}
}  // namespace

engine::StandaloneInputModule* ControlInput::EngineStandaloneModule(engine::GameObject* go) {
  // Skips the package's module, which this query can return as well; otherwise PatchEventSystem
  // could switch off the module it has just enabled.
  for (auto* m : go->GetComponents<engine::StandaloneInputModule>())
    if (!dynamic_cast<engine::gameinput::GameInputStandaloneModule*>(m)) return m;
  return nullptr;
}

void ControlInput::PatchEventSystems(bool alwaysUpdateModules) {
  const BuildProfile* bp = profile();
  if (!_gameInputOn || !bp || !bp->autoPatchEventSystem) return;
  for (engine::EventSystem* es : engine::FindObjectsOfType<engine::EventSystem>()) PatchEventSystem(es, false);
  // With a Daydream controller connected, PatchEventSystem leaves the input modules as they are,
  // and the canvases' graphic raycasters are switched off instead.
  if (DaydreamControllerConnected(bp))
    for (engine::Canvas* c : engine::FindObjectsOfType<engine::Canvas>())
      if (auto* r = c->GetComponent<engine::GraphicRaycaster>()) r->SetEnabled(false);
}

// Prefers the framework's module, then the package's, and adds a new framework module only if
// neither exists; an enabled engine module is then switched off. Repeating the call is harmless:
// the second pass finds the modules as it wants them, so `changed` stays false.
void ControlInput::PatchEventSystem(engine::EventSystem* eventSystem, bool alwaysUpdateModules) {
  if (!eventSystem) return;
  const BuildProfile* bp = profile();
  engine::GameObject* go = eventSystem->gameObject();
  bool changed = false;
  if (!DaydreamControllerConnected(bp)) {
    if (auto* own = go->GetComponent<UniversalStandaloneInputModule>()) {
      if (!own->enabled()) {
        own->SetEnabled(true);
        changed = true;
      }
    } else if (auto* pkg = go->GetComponent<engine::gameinput::GameInputStandaloneModule>()) {
      if (!pkg->enabled()) {
        pkg->SetEnabled(true);
        changed = true;
      }
    } else {
      auto* m = go->AddComponent<UniversalStandaloneInputModule>();
      m->useAllGameInputPlayers = true;
      m->moveOneElementPerAxisPress = true;
      m->allowMouseInputIfTouchSupported = true;
      m->forceModuleActive = true;
      m->horizontalAxis = HORIZONTAL;
      m->verticalAxis = VERTICAL;
      m->submitButton = SUBMIT;
      m->cancelButton = CANCEL;
      if (bp) {
        m->GazeTimeInSeconds = bp->gazeTime;
        // With gazeTimedSelect off the mode is Click, whatever gazeSelectDisabledOnController
        // says; that flag matters only when timed selection is on.
        m->mode = !bp->gazeTimedSelect                 ? GazeMode::Click
                  : bp->gazeSelectDisabledOnController ? GazeMode::GazeIfNoController
                                                       : GazeMode::Gaze;
      }
      changed = true;
    }
    if (engine::StandaloneInputModule* engineModule = EngineStandaloneModule(go);
        engineModule && engineModule->enabled()) {
      engineModule->SetEnabled(false);
      changed = true;
    }
  }
  // Has the event system take up the modules changed above; skipped when nothing changed, unless
  // the caller insists.
  if (changed || alwaysUpdateModules) eventSystem->UpdateModules();
}

KIVRA_REGISTER_COMPONENT(ControlInput, engine::Behaviour) {
  type.Field("labels", &ControlInput::labels)
      .Method("SystemInit", &ControlInput::SystemInit)
      .Method("GetAxis", &ControlInput::GetAxis)
      .Method("GetButton", &ControlInput::GetButton)
      .Method("GetButtonDown", &ControlInput::GetButtonDown)
      .Method("GetButtonUp", &ControlInput::GetButtonUp)
      .Method("GetLabel", &ControlInput::GetLabel)
      .Method("ClearLabel", &ControlInput::ClearLabel)
      .Method("ClearAllLabels", &ControlInput::ClearAllLabels)
      .Method("BlockFallbackController", &ControlInput::BlockFallbackController)
      .Method("IsUsingGameInput", &ControlInput::IsUsingGameInput)
      .Method("WasControllerUsed", &ControlInput::WasControllerUsed)
      .Method("PatchEventSystems", &ControlInput::PatchEventSystems);
}

}  // namespace Zentor
