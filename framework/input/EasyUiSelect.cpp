/*
 * Chooses when a screen gets its selected UI element and which highlight colour the selectables
 * use. Start, or OnEnable after a disable, runs Init once the framework is initialised; Init
 * either selects at once or leaves waitingForInput_ set. Update does nothing until _readyForUse is
 * set, then watches for the awaited input, restores a lost selection and refreshes the colours. In
 * stereo mode neither Init nor Update selects anything.
 */
#include "framework/input/EasyUiSelect.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "framework/core/ZtApi.h"
#include "framework/input/ControlInput.h"
#include "framework/settings/Settings.h"
#include "framework/vr/VRProfile.h"
#include "framework/vr/VRSystem.h"

namespace Zentor {

namespace {
// Shared by all EasyUiSelect objects, so a mouse noticed on one screen still counts on the next,
// until ResetDetectedMouseInput.
struct MouseSeen {
  bool seen = false;
};

bool StereoOn() {
  VRSystem* vr = ZtApi::VR();
  return vr && vr->IsVREnabled();
}

bool ControllerUsed() {
  ControlInput* input = ZtApi::Input();
  return input && input->WasControllerUsed();
}

bool OnTV() { return Settings::GetDeviceType() == DeviceType::TV; }
}  // namespace

bool EasyUiSelect::detectedMouseInput() { return engine::Static<MouseSeen>().seen; }
void EasyUiSelect::ResetDetectedMouseInput() { engine::Static<MouseSeen>().seen = false; }

void EasyUiSelect::Start() {
  if (ZtApi::IsInitDone())
    Init();
  else
    StartCoroutine(InitWhenReady(), "InitWhenReady");
}

void EasyUiSelect::OnEnable() {
  // OnDisable sets this flag, so enabling the component again repeats Init.
  if (!initOnEnable_) return;
  initOnEnable_ = false;
  StartCoroutine(InitWhenReady(), "InitWhenReady");
}

void EasyUiSelect::OnDisable() {
  initOnEnable_ = true;
  // Holds Update back until the next Init has finished.
  _readyForUse = false;
}

engine::Routine EasyUiSelect::InitWhenReady() {
  while (!ZtApi::IsInitDone()) co_await engine::EndOfFrame{};
  Init();
}

void EasyUiSelect::Init() {
  if (conditionalHighlight) ApplyHighlightColors();
  wasControllerUsed_ = ControllerUsed();
  waitingForInput_ = false;
  engine::EventSystem* es = engine::EventSystem::current();
  auto clear = [es] {
    if (!es) return;
    es->SetSelectedGameObject(nullptr);
    es->firstSelectedGameObject.reset();
  };
  // The "Once" mode waits only if no controller has been used so far; the other waiting mode waits
  // after every Init. Any other mode goes straight on to the selection.
  if ((mode == EasyUiSelectMode::WairForControllerInputOnce && !wasControllerUsed_) ||
      mode == EasyUiSelectMode::WairForControllerInput) {
    waitingForInput_ = true;
    clear();
  }
  if (waitingForInput_) {
    // On a TV the forced case falls through to SelectFirst below, although the selection has just
    // been cleared.
    if (forceImmediateOnTV && OnTV()) {
      waitingForInput_ = false;
    } else {
      _readyForUse = true;
      return;
    }
  }
  if (!StereoOn()) SelectFirst(true);
  _readyForUse = true;
}

void EasyUiSelect::SelectFirst(bool force) {
  engine::EventSystem* es = engine::EventSystem::current();
  engine::GameObject* first = firstSelected.get();
  if (!es || !first) return;
  // Without `force` an existing selection is kept.
  if (!force && es->currentSelectedGameObject()) return;
  // Deselecting first makes `first` newly selected even if it was already the current object.
  es->SetSelectedGameObject(nullptr);
  es->SetSelectedGameObject(first);
  es->firstSelectedGameObject = engine::Ref<engine::GameObject>(first);
}

// The gaze colour takes precedence in stereo. After that one of three signs is enough for
// controllerUsed: on a TV with assumeControllerOnTV set, it applies before any controller has been
// touched.
engine::Color EasyUiSelect::HighlightColor() const {
  if (StereoOn() && VRProfile::Current().inputVRGaze) return vrGazing;
  if ((conditionalHighlight && detectedMouseInput() && seeMouseAsController) || ControllerUsed() ||
      (OnTV() && assumeControllerOnTV))
    return controllerUsed;
  return noController;
}

// Recolours each selectable the engine lists at this moment, not just this screen's; one added
// later keeps its own colour until the next call.
void EasyUiSelect::ApplyHighlightColors() {
  const engine::Color c = HighlightColor();
  for (engine::Selectable* s : engine::Selectable::allSelectables()) s->colors.highlightedColor = c;
}

void EasyUiSelect::Update() {
  if (!_readyForUse || StereoOn()) return;
  if (conditionalHighlight) {
    if (!wasControllerUsed_ && ControllerUsed()) {
      ApplyHighlightColors();
    } else if (seeMouseAsController && !detectedMouseInput() &&
               (engine::Input::GetAxis("Mouse X") != 0.0f || engine::Input::GetAxis("Mouse Y") != 0.0f) &&
               engine::Input::touchCount() == 0) {
      // Mouse movement counts only without touches, since a touch can move the mouse axes too. The
      // flag is set before recolouring because HighlightColor reads it.
      engine::Static<MouseSeen>().seen = true;
      ApplyHighlightColors();
    }
  }
  if (waitingForInput_) {
    ControlInput* input = ZtApi::Input();
    // An empty name leaves that axis or button out of the test.
    const bool moved = input && ((!horizontal.empty() && input->GetAxis(horizontal) != 0.0f) ||
                                 (!vertical.empty() && input->GetAxis(vertical) != 0.0f) ||
                                 (!submit.empty() && input->GetButton(submit)));
    if (moved) {
      waitingForInput_ = false;
      SelectFirst(true);
    }
    // Returns even when nothing moved, so `recover` cannot select an element while the screen is
    // still waiting.
    return;
  }
  engine::EventSystem* es = engine::EventSystem::current();
  // Recovery goes back to firstSelected, not to the element that was selected last.
  if (recover && es && !es->currentSelectedGameObject()) SelectFirst(true);
}

KIVRA_REGISTER_COMPONENT(EasyUiSelect, engine::Behaviour) {
  type.Field("firstSelected", &EasyUiSelect::firstSelected)
      .Field("mode", &EasyUiSelect::mode)
      .Field("forceImmediateOnTV", &EasyUiSelect::forceImmediateOnTV)
      .Field("recover", &EasyUiSelect::recover)
      .Field("horizontal", &EasyUiSelect::horizontal)
      .Field("vertical", &EasyUiSelect::vertical)
      .Field("submit", &EasyUiSelect::submit)
      .Field("conditionalHighlight", &EasyUiSelect::conditionalHighlight)
      .Field("noController", &EasyUiSelect::noController)
      .Field("controllerUsed", &EasyUiSelect::controllerUsed)
      .Field("vrGazing", &EasyUiSelect::vrGazing)
      .Field("seeMouseAsController", &EasyUiSelect::seeMouseAsController)
      .Field("assumeControllerOnTV", &EasyUiSelect::assumeControllerOnTV)
      .Method("Init", &EasyUiSelect::Init)
      .Method("SelectFirst", &EasyUiSelect::SelectFirst)
      .Method("ApplyHighlightColors", &EasyUiSelect::ApplyHighlightColors);
}

}  // namespace Zentor
