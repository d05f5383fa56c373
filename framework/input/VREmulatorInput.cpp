/*
 * Each frame the drag handling runs first, and the axis turns follow only when it leaves the
 * pointer button unpressed. Both paths thus never turn the camera in the same frame from here.
 */
#include "framework/input/VREmulatorInput.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace Zentor {

namespace {
void ZeroLocalRoll(engine::Transform* t) {
  const engine::Vector3 e = t->localEulerAngles();
  t->SetLocalEulerAngles(engine::Vector3(e.x, e.y, 0.0f));
}
}  // namespace

void VREmulatorInput::Update() {
  UpdateDrag();
  if (pressed) return;
  engine::Transform* t = transform();
  const float dt = engine::Time::deltaTime();
  if (const float h = engine::Input::GetAxis("Horizontal"); h != 0.0f) {
    // Two reversals cancel out: with h = 1, panSensitivity = 2 and dt = 0.5 this is -10 degrees
    // about down, the same as +10 about up.
    t->Rotate(engine::Vector3::down, h * dt * (panSensitivity * -10.0f), engine::Space::Self);
    ZeroLocalRoll(t);
  }
  if (const float v = engine::Input::GetAxis("Vertical"); v != 0.0f) {
    t->Rotate(engine::Vector3::left, v * dt * (panSensitivity * 10.0f), engine::Space::Self);
    ZeroLocalRoll(t);
  }
}

KIVRA_REGISTER_COMPONENT(VREmulatorInput, Zentor::DragLook) {}

}  // namespace Zentor
