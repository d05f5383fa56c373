/*
 * Casts at most one ray per Update from the main camera through the pointer and turns the result
 * into responder calls. In select-only mode no responder is remembered between frames. In hover
 * mode _currentGazeObject holds the one last entered, and comparing it with the one hit now
 * decides whether exit and enter are called.
 */
#include "framework/input/TouchMouseAsGaze.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/rendering/Camera.h"
#include "framework/input/IGvrGazeResponder.h"

namespace Zentor {

namespace {
// No main camera, no hit within the distance and a hit without a responder all give null, so
// callers treat them alike.
engine::Component* ResponderUnderPointer(float distance) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(engine::Input::mousePosition()), hit, distance)) return nullptr;
  return IGvrGazeResponder::FindOn(hit.gameObject());
}
}  // namespace

IGvrGazeResponder* TouchMouseAsGaze::currentGazeObject() const {
  return dynamic_cast<IGvrGazeResponder*>(_currentGazeObject.get());
}

void TouchMouseAsGaze::Update() {
  if (rayCastObjectDistance <= 0.0f) {
    // Select-only mode sends no enter, so it sends no exit either.
    if (IGvrGazeResponder* r = currentGazeObject(); r && !gazeSelectOnly) r->OnGazeExit();
    _currentGazeObject.reset();
    return;
  }
  if (gazeSelectOnly) {
    // Tested before the ray, so frames without a press cost no cast.
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (auto* r = dynamic_cast<IGvrGazeResponder*>(ResponderUnderPointer(rayCastObjectDistance))) r->OnGazeTrigger();
    return;
  }
  engine::Component* responder = ResponderUnderPointer(rayCastObjectDistance);
  if (!responder) {
    if (IGvrGazeResponder* r = currentGazeObject()) r->OnGazeExit();
    _currentGazeObject.reset();
    return;
  }
  if (responder != _currentGazeObject.get()) {
    if (IGvrGazeResponder* old = currentGazeObject()) old->OnGazeExit();
    _currentGazeObject = engine::Ref<engine::Component>(responder);
    currentGazeObject()->OnGazeEnter();
  }
  // Comes after the hover step, so a press on the first frame over an object gives enter and then
  // trigger.
  if (engine::Input::GetMouseButtonDown(0)) currentGazeObject()->OnGazeTrigger();
}

KIVRA_REGISTER_COMPONENT(TouchMouseAsGaze, engine::Behaviour) {
  type.Field("rayCastObjectDistance", &TouchMouseAsGaze::rayCastObjectDistance)
      .Field("gazeSelectOnly", &TouchMouseAsGaze::gazeSelectOnly);
}

}  // namespace Zentor
