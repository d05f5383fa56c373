/*
 * In gaze mode Process runs HandleLook and then HandleSelection, and the order matters: the first
 * casts a UI ray through the reticle into pointerEventData_, the second reads the entered element
 * from it, finds the click handler, times the gaze and clicks. currentLookAtHandler, _gi and
 * gazePercentage describe one target and are renewed together when the handler changes. The gaze
 * is timed by a deadline, from which its start and filled share are worked back. Outside gaze mode
 * the base class does the processing.
 */
#include "framework/input/UniversalStandaloneInputModule.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/eventsystems/EventSystem.h"
#include "engine/eventsystems/ExecuteEvents.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/rendering/Camera.h"
#include "engine/time/Time.h"
#include "framework/core/ZtApi.h"
#include "framework/input/ControlInput.h"
#include "framework/input/GazeCrosshair.h"
#include "framework/input/GazeInteraction.h"
#include "framework/vr/VRProfile.h"
#include "framework/vr/VRSystem.h"

namespace Zentor {

using engine::GameObject;

namespace {
bool StereoOn() {
  VRSystem* vr = ZtApi::VR();
  return vr && vr->IsVREnabled();
}
}  // namespace

// Defined here, where GazeCrosshair and GazeInteraction are complete types for the Ref members;
// the header only declares them.
UniversalStandaloneInputModule::UniversalStandaloneInputModule() = default;
UniversalStandaloneInputModule::~UniversalStandaloneInputModule() = default;

GazeCrosshair* UniversalStandaloneInputModule::pointer() const { return _pointer.get(); }
GazeInteraction* UniversalStandaloneInputModule::gazeInteraction() const { return _gi.get(); }

bool UniversalStandaloneInputModule::IsGazeActive() { return StereoOn() && VRProfile::Current().inputVRGaze; }

bool UniversalStandaloneInputModule::ShouldActivateModule() {
  if (!ZtApi::IsInitDone()) return false;
  if (StereoOn()) return true;
  // On the flat screen the first query after init answers yes whatever the input; later ones go to
  // the base class. A yes given in stereo leaves the flag unset, so the first flat query
  // afterwards still gets its own.
  if (!activeOnceForInit) {
    activeOnceForInit = true;
    return true;
  }
  return GameInputStandaloneModule::ShouldActivateModule();
}

void UniversalStandaloneInputModule::Process() {
  if (!ZtApi::IsInitDone()) return;
  if (IsGazeActive()) {
    HandleLook();
    HandleSelection();
    return;
  }
  GameInputStandaloneModule::Process();
}

void UniversalStandaloneInputModule::HandleLook() {
  // Made once and kept, because pointerEnter has to carry over from frame to frame.
  if (!pointerEventData_) pointerEventData_ = std::make_unique<engine::PointerEventData>(eventSystem());
  // Searched for again on each call until a reticle is found.
  if (!_pointer) _pointer = engine::Ref<GazeCrosshair>(engine::FindObjectOfType<GazeCrosshair>());
  GazeCrosshair* reticle = _pointer.get();
  if (!reticle) {
    engine::Log::Error("Gaze input requires a Crosshair");
    return;
  }
  VRSystem* vr = ZtApi::VR();
  engine::Camera* cam = vr ? vr->GetVRCamera() : nullptr;
  if (!cam) return;  // no camera to look through this frame
  engine::Vector3 screen = cam->WorldToScreenPoint(reticle->GetCrosshairPosition());
  // Written as a negation so that a depth that is not a number is caught as well.
  if (!(screen.z > 0.0f)) {
    // A reticle that is not in front of the camera points at the middle of the view.
    const engine::Rect r = cam->pixelRect();
    screen = engine::Vector3(r.center().x, r.center().y, 1.0f);
  }
  engine::PointerEventData& data = *pointerEventData_;
  data.position = engine::Vector2(screen.x, screen.y);
  data.delta = engine::Vector2::zero;
  if (engine::EventSystem* es = eventSystem()) es->RaycastAll(data, raycastResultCache_);
  data.pointerCurrentRaycast = FindFirstRaycast(raycastResultCache_);
  raycastResultCache_.clear();
  CurrentRaycast = data.pointerCurrentRaycast;
  // The ray above went through the dot where it was last placed; this moves it to the depth of the
  // new hit.
  reticle->OnUpdateOverUI(CurrentRaycast);
  // HandleSelection depends on data.pointerEnter, which this class does not set itself, so this
  // call has to come first.
  ProcessMove(data);
}

void UniversalStandaloneInputModule::HandleSelection() {
  if (!pointerEventData_) return;
  engine::PointerEventData& data = *pointerEventData_;
  // Real time, so pausing or slowing the game does not change how long a gaze takes.
  const double now = engine::Time::realtimeSinceStartupAsDouble();

  if (!data.pointerEnter) {
    // The exit must be raised before _gi is cleared, because RaiseExit also sends it to the
    // companion.
    if (GameObject* old = currentLookAtHandler.get()) RaiseExit(old);
    currentLookAtHandler.reset();
    _gi.reset();
    gazePercentage = 0.0f;
  } else {
    GazeMode frameMode = mode;
    // Until a controller is used, frameMode is Gaze while mode keeps its value, so the question is
    // asked again each frame. Writing Click into mode ends the asking.
    if (mode == GazeMode::GazeIfNoController) {
      ControlInput* input = ZtApi::Input();
      if (input && input->WasControllerUsed()) {
        mode = GazeMode::Click;
        frameMode = GazeMode::Click;
      } else {
        frameMode = GazeMode::Gaze;
      }
    }

    if (engine::Input::GetMouseButtonDown(0)) mouseDownPos = engine::Input::mousePosition();
    // Compares squared lengths: a move of 3 by 4 pixels gives 25 and is a tap, one of 4 by 4 gives
    // 32 and is a drag.
    if (engine::Input::GetMouseButtonUp(0) &&
        (mouseDownPos - engine::Input::mousePosition()).sqrMagnitude() < TAP_DRAGMARGIN)
      tapDetected = true;

    GameObject* handler = engine::ExecuteEvents::GetEventHandler<engine::IPointerClickHandler>(data.pointerEnter.get());
    // Handlers are compared, not the elements entered, so moving between two elements with the
    // same handler does not restart the gaze.
    if (handler != currentLookAtHandler.get()) {
      if (GameObject* old = currentLookAtHandler.get()) RaiseExit(old);
      currentLookAtHandler = engine::Ref<GameObject>(handler);
      gazePercentage = 0.0f;
      // A gaze that starts at 10.0 with a gaze time of 2 s is due at 12.0.
      currentLookAtHandlerClickTime = now + GazeTimeInSeconds;
      if (handler)
        RaiseEnter(handler);
      else
        _gi.reset();
    } else if (gazePercentage < 1.0f) {
      GazeInteraction* gi = _gi.get();
      if (!gi || gi->IsInteractable()) {
        // With a deadline of 12.0 and a gaze time of 2 s the start is 10.0, so at 10.5 the share
        // is 0.25. A gaze time of zero or less counts as full at once and avoids the division.
        const double start = currentLookAtHandlerClickTime - GazeTimeInSeconds;
        const double share = GazeTimeInSeconds > 0.0f ? (now - start) / GazeTimeInSeconds : 1.0;
        gazePercentage = static_cast<float>(std::min(1.0, std::max(0.0, share)));
        // The share is kept up in Click mode too, but it is announced only in Gaze mode.
        if (frameMode == GazeMode::Gaze && handler) RaiseUpdate(handler, gazePercentage);
      } else {
        gazePercentage = 0.0f;
      }
    }

    bool click = false;
    GazeInteraction* gi = _gi.get();
    // A gaze click needs an interactable companion. Without one the else branch applies, which
    // asks for Click mode, so in Gaze mode such a handler is not clicked at all.
    if (handler && gi && gi->IsInteractable() && frameMode == GazeMode::Gaze) {
      click = now > currentLookAtHandlerClickTime;
    } else {
      ControlInput* input = ZtApi::Input();
      click =
          handler && frameMode == GazeMode::Click && (tapDetected || (input && input->GetButtonDown(ClickInputName)));
    }
    if (click) Click(handler);
  }

  // A tap lasts for one call: used or not, it is dropped here, so it cannot click whatever is
  // looked at next.
  if (tapDetected) {
    tapDetected = false;
    mouseDownPos = engine::Vector3::zero;
  }
}

void UniversalStandaloneInputModule::Click(GameObject* handler) {
  engine::EventSystem* es = eventSystem();
  engine::PointerEventData& data = *pointerEventData_;
  if (es && es->currentSelectedGameObject()) engine::Log::Info("old" + es->currentSelectedGameObject()->name());
  // Selected before the submit event, so that code run by that event finds the handler selected.
  if (es) es->SetSelectedGameObject(handler, &data);
  engine::ExecuteEvents::ExecuteHierarchy(handler, data, engine::ExecuteEvents::submitHandler);
  engine::Log::Info("CLICK");
  RaiseSelect(handler);
  // A deadline the clock will not reach keeps the gaze from clicking again while it stays on this
  // handler; a new handler sets a new one. The share must be set to 1 along with it, since
  // HandleSelection would otherwise work it out from this deadline and get 0.
  currentLookAtHandlerClickTime = std::numeric_limits<float>::max();
  gazePercentage = 1.0f;
  // Sends the deselect event to whatever is selected by now, which the submit event may have
  // changed, without touching the selection itself.
  if (es && es->currentSelectedGameObject())
    engine::ExecuteEvents::Execute(es->currentSelectedGameObject(), data, engine::ExecuteEvents::deselectHandler);
}

void UniversalStandaloneInputModule::RaiseEnter(GameObject* target) {
  GazeInteraction* companion = target->GetComponent<GazeInteraction>();
  // A companion on the target is preferred; failing that, one found in the scene serves, so
  // several buttons can share it. If there is none, _gi is empty.
  if (!companion) companion = engine::FindObjectOfType<GazeInteraction>();
  _gi = engine::Ref<GazeInteraction>(companion);
  // A subscriber may destroy the target, which the raw pointer would not show, so keep is tested
  // before each further receiver.
  engine::Ref<GameObject> keep(target);
  OnGazeEnter.Raise(target);
  if (GazeInteraction* gi = _gi.get(); gi && keep) gi->OnGazeEnter(target);
  if (GazeCrosshair* p = _pointer.get(); p && keep) p->OnGazeEnter(target);
}

void UniversalStandaloneInputModule::RaiseExit(GameObject* target) {
  engine::Ref<GameObject> keep(target);
  OnGazeExit.Raise(target);
  // _gi still belongs to the target being left, as callers replace or clear it only after this
  // call.
  if (GazeInteraction* gi = _gi.get(); gi && keep) gi->OnGazeExit(target);
  if (GazeCrosshair* p = _pointer.get(); p && keep) p->OnGazeExit(target);
}

void UniversalStandaloneInputModule::RaiseUpdate(GameObject* target, float share) {
  // A non-interactable companion silences the update for the subscribers and the reticle too, not
  // just for itself.
  if (GazeInteraction* gi = _gi.get(); gi && !gi->IsInteractable()) return;
  engine::Ref<GameObject> keep(target);
  OnGazeUpdate.Raise(target, share);
  if (GazeInteraction* gi = _gi.get(); gi && keep) gi->OnGazeUpdate(target, share);
  if (GazeCrosshair* p = _pointer.get(); p && keep) p->OnGazeUpdate(target, share);
}

void UniversalStandaloneInputModule::RaiseSelect(GameObject* target) {
  // The same gate for select. Click has already sent the submit event by then, so this holds back
  // only the gaze event.
  if (GazeInteraction* gi = _gi.get(); gi && !gi->IsInteractable()) return;
  engine::Ref<GameObject> keep(target);
  OnGazeSelect.Raise(target);
  if (GazeInteraction* gi = _gi.get(); gi && keep) gi->OnGazeSelect(target);
  if (GazeCrosshair* p = _pointer.get(); p && keep) p->OnGazeSelect(target);
}

KIVRA_REGISTER_COMPONENT(UniversalStandaloneInputModule, engine::gameinput::GameInputStandaloneModule) {
  type.Field("activeOnceForInit", &UniversalStandaloneInputModule::activeOnceForInit)
      .Field("mode", &UniversalStandaloneInputModule::mode)
      .Field("ClickInputName", &UniversalStandaloneInputModule::ClickInputName)
      .Field("GazeTimeInSeconds", &UniversalStandaloneInputModule::GazeTimeInSeconds)
      .Field("gazePercentage", &UniversalStandaloneInputModule::gazePercentage)
      .Field("mouseDownPos", &UniversalStandaloneInputModule::mouseDownPos)
      .Field("tapDetected", &UniversalStandaloneInputModule::tapDetected)
      .Field("currentLookAtHandler", &UniversalStandaloneInputModule::currentLookAtHandler)
      .Field("currentLookAtHandlerClickTime", &UniversalStandaloneInputModule::currentLookAtHandlerClickTime);
}

}  // namespace Zentor
