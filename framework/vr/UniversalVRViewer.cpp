/*
 * Registers itself as the current viewer on waking, applies the scene's start mode once the
 * framework is initialised, then watches the stereo state. Switching goes through VRSystem, and
 * the reticle follows from the observed state, so changes requested elsewhere are picked up too.
 * _vrEnabled holds the last state seen and is shared by the start coroutine and Update.
 */
#include "framework/vr/UniversalVRViewer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/log/Log.h"
#include "engine/rendering/Camera.h"
#include "framework/core/ZtApi.h"
#include "framework/vr/VRSystem.h"

namespace Zentor {

namespace {
// Kept in the engine's static storage, so the lookup needs an engine and answers null without one.
struct ViewerSlot {
  engine::Ref<UniversalVRViewer> instance;
};
}  // namespace

UniversalVRViewer* UniversalVRViewer::instance() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e ? e->Static<ViewerSlot>().instance.get() : nullptr;
}

void UniversalVRViewer::Awake() {
  engine::Static<ViewerSlot>().instance = engine::Ref<UniversalVRViewer>(this);
  // The reticle starts hidden and is shown only once stereo is known to be on.
  if (IVRReticle* reticle = defaultReticle.get())
    reticle->EnableCrosshair(false);
  else
    engine::Log::Warning("[vr] the VR viewer on '" + gameObject()->GetPath() + "' has no defaultReticle");
}

void UniversalVRViewer::OnDestroy() {
  // A new scene's viewer may already have taken the place.
  engine::Engine* e = engine::Engine::CurrentOrNull();
  if (!e) return;
  auto& slot = e->Static<ViewerSlot>();
  // Clears the slot only if it still refers to this viewer, otherwise the new scene's viewer would
  // be lost.
  if (slot.instance.get() == this) slot.instance.reset();
}

void UniversalVRViewer::Start() { StartCoroutine(ApplyStartMode(), "ApplyStartMode"); }

engine::Routine UniversalVRViewer::ApplyStartMode() {
  while (!ZtApi::IsInitDone()) co_await engine::EndOfFrame{};
  VRSystem* vr = ZtApi::VR();
  if (!vr) co_return;
  // Records the state before any switch, so Update reacts to the change that follows.
  _vrEnabled = vr->IsVREnabled();
  switch (startMode) {
    case StartMode::KeepCurrent:
      // With stereo off there is nothing to do, as Awake has hidden the reticle.
      if (_vrEnabled) vr->EnableReticle(enableReticleVR);
      break;
    case StartMode::On: {
      engine::Ref<UniversalVRViewer> self(this);
      // The switch may finish after this viewer is gone, so the callback looks up both the viewer
      // and the VR system again.
      vr->EnableVR(true, [self](engine::Camera*) {
        UniversalVRViewer* viewer = self.get();
        VRSystem* current = ZtApi::VR();
        if (viewer && current) current->EnableReticle(viewer->enableReticleVR);
      });
      break;
    }
    case StartMode::Off:
      // Hidden explicitly because Update acts only on a change, and there is none if stereo was
      // already off.
      vr->EnableReticle(false);
      vr->EnableVR(false);
      break;
  }
}

void UniversalVRViewer::Update() {
  if (!ZtApi::IsInitDone()) return;
  VRSystem* vr = ZtApi::VR();
  if (!vr) return;
  const bool on = vr->IsVREnabled();
  // The reticle is set once per change, not every frame.
  if (on == _vrEnabled) return;
  _vrEnabled = on;
  vr->EnableReticle(on ? enableReticleVR : false);
}

void UniversalVRViewer::EnableVR(bool turnOn) {
  if (VRSystem* vr = ZtApi::VR()) vr->EnableVR(turnOn);
}

// Without a VR system this reads as stereo off, so callers need no test of their own.
bool UniversalVRViewer::IsVREnabled() const {
  VRSystem* vr = ZtApi::VR();
  return vr && vr->IsVREnabled();
}

bool UniversalVRViewer::EscapePressed() const {
  VRSystem* vr = ZtApi::VR();
  return vr && vr->IsRequestingExit();
}

bool UniversalVRViewer::vrMode() {
  VRSystem* vr = ZtApi::VR();
  return vr && vr->IsVREnabled();
}

engine::Camera* UniversalVRViewer::GetCamera() const { return GetComponent<engine::Camera>(); }

KIVRA_REGISTER_COMPONENT(UniversalVRViewer, engine::Behaviour) {
  type.Field("startMode", &UniversalVRViewer::startMode)
      .Field("enableReticleVR", &UniversalVRViewer::enableReticleVR)
      .Field("defaultReticle", &UniversalVRViewer::defaultReticle)
      .Method("EnableVR", &UniversalVRViewer::EnableVR)
      .Method("IsVREnabled", &UniversalVRViewer::IsVREnabled)
      .Method("EscapePressed", &UniversalVRViewer::EscapePressed);
}

}  // namespace Zentor
