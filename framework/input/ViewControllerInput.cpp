/*
 * Each frame the two axis values become small turns of this object's transform, pitch before yaw,
 * and a frame without an input object leaves it untouched.
 */
#include "framework/input/ViewControllerInput.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "framework/core/ZtApi.h"
#include "framework/input/ControlInput.h"

namespace Zentor {

void ViewControllerInput::Update() {
  ControlInput* input = ZtApi::Input();
  if (!input) return;
  const float h = input->GetAxis(ControlInput::HORIZONTAL);
  const float v = input->GetAxis(ControlInput::VERTICAL);
  const float dt = engine::Time::deltaTime();
  engine::Transform* t = transform();
  // At speed 10, a full axis and a 0.02 s frame this gives -0.2 degrees.
  t->Rotate(engine::Vector3(-(v * dt * speed), 0.0f, 0.0f), engine::Space::Self);
  t->Rotate(engine::Vector3(0.0f, h * dt * speed, 0.0f), engine::Space::Self);
  // Yawing about the tilted own axis builds up roll, so z is cleared after both turns.
  const engine::Vector3 e = t->localEulerAngles();
  t->SetLocalEulerAngles(engine::Vector3(e.x, e.y, 0.0f));
}

KIVRA_REGISTER_COMPONENT(ViewControllerInput, engine::Behaviour) { type.Field("speed", &ViewControllerInput::speed); }

}  // namespace Zentor
