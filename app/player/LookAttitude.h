#pragma once
// The gyroscope attitude of a phone in a viewer whose wearer looks at a yaw (degrees to the
// right of the start direction) and a pitch (degrees up), level: the inverse of the engine's
// usual mapping of the attitude into its space (turn 180 about the device's z, then 90 about x
// and 180 about y in world space). What the script's `look` feeds the gyroscope.

#include "engine/math/Quaternion.h"

namespace kivra {

class LookAttitude {
 public:
  static engine::Quaternion For(float yaw, float pitch) {
    const engine::Quaternion head = engine::Quaternion::Euler(-pitch, yaw, 0.0f);
    const engine::Quaternion world = engine::Quaternion::Euler(90.0f, 180.0f, 0.0f);
    const engine::Quaternion device = engine::Quaternion::Euler(0.0f, 0.0f, 180.0f);
    return engine::Quaternion::Inverse(world) * head * engine::Quaternion::Inverse(device);
  }
};

}  // namespace kivra
