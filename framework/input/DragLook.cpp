/*
 * Turns pointer movement between frames into rotation of the object, carrying the press flag and
 * the last pointer position from one frame to the next.
 */
#include "framework/input/DragLook.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace Zentor {

bool DragLook::UpdateDrag() {
  const engine::Vector3 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0)) {
    pressed = true;
    last_x = pointer.x;
    last_y = pointer.y;
  } else if (engine::Input::GetMouseButtonUp(0)) {
    pressed = false;
    // The release frame applies no rotation, so movement since the previous frame is dropped.
    return false;
  }
  // Idle frames return true as well; false marks only the release.
  if (!pressed) return true;
  engine::Transform* t = transform();
  const float dt = engine::Time::deltaTime();
  // With a sensitivity of 5 and a frame of 0.02 s, moving the pointer up 10 pixels gives -10 *
  // 0.02 * 5 = -1 degree.
  t->Rotate(-t->right(), (last_y - pointer.y) * dt * panSensitivity, engine::Space::World);
  t->Rotate(engine::Vector3::down, (pointer.x - last_x) * dt * panSensitivity, engine::Space::World);
  const engine::Vector3 e = t->eulerAngles();
  // Turning about two different axes builds up roll, so z is reset after each step.
  t->SetEulerAngles(engine::Vector3(e.x, e.y, 0.0f));
  last_x = pointer.x;
  last_y = pointer.y;
  return true;
}

void DragLook::Update() { UpdateDrag(); }

namespace {
template <class T>
void DescribeDrag(engine::TypeBuilder<T>& type) {
  type.Field("panSensitivity", &T::panSensitivity)
      .Field("pressed", &T::pressed)
      .Field("last_x", &T::last_x)
      .Field("last_y", &T::last_y);
}
}  // namespace

KIVRA_REGISTER_COMPONENT(DragLook, engine::Behaviour) { DescribeDrag(type); }
KIVRA_REGISTER_COMPONENT(TouchMouseCamera, Zentor::DragLook) {}
KIVRA_REGISTER_COMPONENT(CamRotationNonVR, Zentor::DragLook) {}

}  // namespace Zentor
