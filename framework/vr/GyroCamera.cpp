/*
 * Rebuilds the object's rotation from the gyroscope on every update, so no error adds up between
 * frames. The yaw is measured midway, before the parent's turn and the calibration are applied.
 */
#include "framework/vr/GyroCamera.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/xr/Sensors.h"

namespace Zentor {

void GyroCamera::Start() {
  // Must be read before the first Update overwrites the rotation.
  initialYAngle = transform()->eulerAngles().y;
  if (engine::Sensors::supportsGyroscope())
    engine::Sensors::SetGyroEnabled(true);
  else
    SetEnabled(false);
}

void GyroCamera::Update() {
  engine::Transform* t = transform();
  t->SetRotation(engine::Sensors::gyroAttitude());
  t->Rotate(engine::Vector3(0.0f, 0.0f, 180.0f), engine::Space::Self);
  t->Rotate(engine::Vector3(90.0f, 180.0f, 0.0f), engine::Space::World);
  // Measured without the calibration, so calibrating twice gives the same result. With a start yaw
  // of 30 and a gyro yaw of 100, calibrationYAngle becomes 70.
  appliedGyroYAngle = t->eulerAngles().y;
  if (localRotation)
    if (engine::Transform* parent = t->parent()) t->Rotate(parent->rotation().eulerAngles(), engine::Space::World);
  t->Rotate(engine::Vector3(0.0f, -calibrationYAngle, 0.0f), engine::Space::World);
}

KIVRA_REGISTER_COMPONENT(GyroCamera, engine::Behaviour) {
  type.Field("localRotation", &GyroCamera::localRotation)
      .Field("initialYAngle", &GyroCamera::initialYAngle)
      .Field("appliedGyroYAngle", &GyroCamera::appliedGyroYAngle)
      .Field("calibrationYAngle", &GyroCamera::calibrationYAngle)
      .Method("CalibrateYAngle", &GyroCamera::CalibrateYAngle);
}

}  // namespace Zentor
