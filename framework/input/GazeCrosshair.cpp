/*
 * Keeps a dot at the depth of what it covers and reports gaze enter and exit to 3D responders.
 * Update casts a physics ray through the dot and stores the distance of the scenery;
 * OnUpdateOverUI receives the UI hit from the input module, chooses between that hit, the stored
 * distance and the default, and places the dot. While _enabled is false the dot stays hidden when
 * these run, and the current responder is left.
 */
#include "framework/input/GazeCrosshair.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"
#include "framework/core/ZtApi.h"
#include "framework/input/IGvrGazeResponder.h"
#include "framework/vr/VRSystem.h"

namespace Zentor {

IGvrGazeResponder* GazeCrosshair::currentGazeObject() const {
  // A cast across from the component to the interface it also implements; an empty reference gives
  // null.
  return dynamic_cast<IGvrGazeResponder*>(_currentGazeObject.get());
}

void GazeCrosshair::Start() {
  if (onlyWhenOverUI) ShowCrosshair(false);
  PlaceAt(defaultDistance);
}

void GazeCrosshair::ShowCrosshair(bool visible) {
  // _enabled wins over a request to show, so callers need not check it.
  if (engine::Transform* dot = crosshair.get()) dot->gameObject()->SetActive(visible && _enabled);
}

bool GazeCrosshair::IsVisible() const {
  engine::Transform* dot = crosshair.get();
  return dot && dot->gameObject()->activeSelf() && _enabled;
}

void GazeCrosshair::EnableCrosshair(bool turnOn) {
  // Must be set first: ShowCrosshair combines it with its argument, and the old value would keep
  // the dot hidden when turning on.
  _enabled = turnOn;
  ShowCrosshair(turnOn);
}

engine::Vector3 GazeCrosshair::GetCrosshairPosition() const {
  engine::Transform* dot = crosshair.get();
  return dot ? dot->position() : transform()->position();
}

void GazeCrosshair::PlaceAt(float d) {
  engine::Transform* dot = crosshair.get();
  if (!dot) return;
  // Scale grows in step with distance: with a defaultScale of 0.01 it is 0.04 at distance 4 and
  // 0.02 at distance 2.
  const float s = defaultScale * d;
  dot->SetLocalScale(engine::Vector3(s, s, s));
  // Starts again from this object's own pose each time, so that successive moves along its forward
  // axis do not add up.
  dot->SetPositionAndRotation(transform()->position(), transform()->rotation());
  dot->Translate(engine::Vector3(0.0f, 0.0f, d), engine::Space::Self);
}

void GazeCrosshair::OnUpdateOverUI(const engine::RaycastResult& hit) {
  if (!_enabled) {
    if (engine::Transform* dot = crosshair.get()) dot->gameObject()->SetActive(false);
    return;
  }
  if (onlyWhenOverUI) ShowCrosshair(hit.isValid());
  float d = defaultDistance;
  // A UI hit comes before scenery, and scenery counts only when nearer than the default. With a
  // default of 4, a UI hit at 6 gives 6, scenery at 6 leaves 4, and scenery at 2.5 gives 2.5.
  if (depthAlign && hit.isValid())
    d = hit.distance;
  else if (depthAlign3D && _hitDistanceScenery > 0.0f && _hitDistanceScenery < defaultDistance)
    d = _hitDistanceScenery;
  PlaceAt(d);
}

void GazeCrosshair::ExitCurrent() {
  if (IGvrGazeResponder* r = currentGazeObject()) r->OnGazeExit();
  // Cleared after the exit call, so calling this again reports nothing twice.
  _currentGazeObject.reset();
}

void GazeCrosshair::Update() {
  if (!_enabled || rayCastObjectDistance <= 0.0f) {
    ExitCurrent();
    return;
  }
  VRSystem* vr = ZtApi::VR();
  engine::Camera* cam = vr ? vr->GetVRCamera() : nullptr;
  if (!cam) return;  // nothing to look through this frame
  // Through the dot; straight ahead when the dot is not in front of the camera.
  const engine::Vector3 screen = cam->WorldToScreenPoint(GetCrosshairPosition());
  const engine::Ray ray = screen.z > 0.0f ? cam->ScreenPointToRay(screen)
                                          : engine::Ray(cam->transform()->position(), cam->transform()->forward());
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, rayCastObjectDistance)) {
    // Zero stands for no scenery, which sends OnUpdateOverUI back to the default depth.
    _hitDistanceScenery = 0.0f;
    ExitCurrent();
    return;
  }
  _hitDistanceScenery = hit.distance;
  engine::Component* responder = IGvrGazeResponder::FindOn(hit.gameObject());
  // Also returns when both are null, that is, when the ray moves between objects without a
  // responder.
  if (responder == _currentGazeObject.get()) return;
  // The old responder hears its exit before the new one hears its enter. A hit without a responder
  // stores null, so just the exit is sent.
  if (IGvrGazeResponder* old = currentGazeObject()) old->OnGazeExit();
  _currentGazeObject = engine::Ref<engine::Component>(responder);
  if (IGvrGazeResponder* now = currentGazeObject()) now->OnGazeEnter();
}

KIVRA_REGISTER_COMPONENT(GazeCrosshair, engine::Behaviour) {
  type.Field("onlyWhenOverUI", &GazeCrosshair::onlyWhenOverUI)
      .Field("depthAlign", &GazeCrosshair::depthAlign)
      .Field("depthAlign3D", &GazeCrosshair::depthAlign3D)
      .Field("defaultDistance", &GazeCrosshair::defaultDistance)
      .Field("defaultScale", &GazeCrosshair::defaultScale)
      .Field("rayCastObjectDistance", &GazeCrosshair::rayCastObjectDistance)
      .Field("crosshair", &GazeCrosshair::crosshair)
      .Field("_enabled", &GazeCrosshair::_enabled)
      .Field("_hitDistanceScenery", &GazeCrosshair::_hitDistanceScenery)
      .Method("ShowCrosshair", &GazeCrosshair::ShowCrosshair)
      .Method("IsVisible", &GazeCrosshair::IsVisible)
      .Method("IsEnabled", &GazeCrosshair::IsEnabled)
      .Method("EnableCrosshair", &GazeCrosshair::EnableCrosshair);
}

}  // namespace Zentor
