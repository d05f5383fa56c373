/*
 * Wraps scene search, cart holding and framework services so that the ride controllers need no
 * null checks of their own. The RideScene functions keep no state and look services up at each
 * call, so a service that appears later is picked up. RideExit does keep state: its flag lets one
 * scene request through, and Back and the exit button share it.
 */
#include "screens/rides/RideScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/ZtApi.h"
#include "framework/input/ControlInput.h"
#include "framework/vr/VRSystem.h"
#include "track/TrackCart.h"

namespace {

// Depth first, testing the object before its children: a parent wins over a child of the same
// name, and a whole branch is searched before the next sibling.
engine::GameObject* FindBelow(engine::GameObject* go, std::string_view name) {
  if (go->name() == name) return go;
  for (int i = 0; i < go->transform()->childCount(); ++i)
    if (engine::GameObject* found = FindBelow(go->transform()->GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

}  // namespace

engine::GameObject* RideScene::FindByName(std::string_view name) {
  for (engine::GameObject* root : engine::AllRootObjects())
    if (engine::GameObject* found = FindBelow(root, name)) return found;
  return nullptr;
}

void RideScene::Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (object) object->SetActive(show);
}

void RideScene::Warn(const std::string& message) { engine::Log::Warning("[ride] " + message); }

void RideScene::HoldCart(engine::GameObject* cart, engine::RigidbodyConstraints constraints) {
  if (!cart) return;
  auto* body = cart->GetComponent<engine::Rigidbody>();
  if (!body) {
    Warn("the cart '" + cart->name() + "' has no Rigidbody: it is neither held nor released");
    return;
  }
  // A track cart goes through its own methods, because freezing the body alone would bypass the
  // cart's handling of its motion; a plain body gets the constraints directly.
  auto* trackCart = cart->GetComponent<track::TrackCart>();
  if (!trackCart) {
    body->SetConstraints(constraints);
  } else if (constraints == engine::RigidbodyConstraints::FreezeAll) {
    trackCart->FreezeAll();
  } else if (constraints == engine::RigidbodyConstraints::FreezePosition) {
    trackCart->FreezePosition();
  } else {
    // Reached for every value other than the two freezes, not just None, so a partial constraint
    // would release a track cart.
    trackCart->Release();
  }
}

bool RideScene::IsVROn() {
  Zentor::VRSystem* vr = Zentor::ZtApi::VR();
  return vr && vr->IsVREnabled();
}

bool RideScene::IsVRSupported() {
  Zentor::VRSystem* vr = Zentor::ZtApi::VR();
  return vr && vr->IsVRSupported();
}

void RideScene::EnableReticle(bool on) {
  if (Zentor::VRSystem* vr = Zentor::ZtApi::VR()) vr->EnableReticle(on);
}

// True in each frame the button is down, so callers must cope with repeats, as RideExit does.
bool RideScene::BackHeld() {
  Zentor::ControlInput* input = Zentor::ZtApi::Input();
  return input && input->GetButton(Zentor::ControlInput::BACK);
}

bool RideExit::Request(const std::string& scene) {
  if (requested_) return false;
  // Set before the load is asked for, so a request made during that call is already refused.
  // Nothing clears it, so each ride scene needs a RideExit of its own.
  requested_ = true;
  scene_ = scene;
  engine::Log::Info("[ride] leaving for '" + scene + "'");
  engine::Engine::Current().scenes().LoadScene(scene);
  return true;
}

void RideExit::LeaveOnBack() {
  // In VR this goes to the exit scene, while Ride3DManager::ExitRide goes straight to the VR menu.
  if (requested_ || !RideScene::BackHeld()) return;
  Request(RideScene::IsVROn() ? RideScene::kExitVRScene : RideScene::kMenuScene);
}
