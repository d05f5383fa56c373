/*
 * Each frame replaces pitch and roll outright from the sensor, while yaw is carried over and
 * changed in small steps.
 */
#include "framework/vr/ALPSAccelFallBack.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/xr/Sensors.h"
#include "framework/vr/HeadTrackingMath.h"

namespace Zentor {

void ALPSAccelFallBack::Update() {
  const engine::Vector3 a = engine::Sensors::acceleration();
  engine::Transform* t = transform();
  // Reading back last frame's yaw is what lets the turns add up.
  const float y = t->localEulerAngles().y;
  t->SetLocalEulerAngles(
      engine::Vector3(HeadTrackingMath::PitchDegrees(a), y, HeadTrackingMath::Roll(a) * -HeadTrackingMath::kRadToDeg));
  // With the defaults, a.x = 0.57 gives a tilt of 0.5, or 60 degrees a second: 1.2 degrees in a
  // 0.02 s frame. Inside the dead zone the value is negative, but neither branch uses it.
  const float tilt = std::fabs(a.x) - deadZone;
  const float turn = tilt * engine::Time::deltaTime() * rotationSpeed;
  if (a.x < -deadZone)
    t->Rotate(engine::Vector3(0.0f, -turn, 0.0f), engine::Space::Self);
  else if (a.x > deadZone)
    t->Rotate(engine::Vector3(0.0f, turn, 0.0f), engine::Space::Self);
}

KIVRA_REGISTER_COMPONENT(ALPSAccelFallBack, engine::Behaviour) {
  type.Field("rotationSpeed", &ALPSAccelFallBack::rotationSpeed).Field("deadZone", &ALPSAccelFallBack::deadZone);
}

}  // namespace Zentor
