#pragma once
// A rigid body as the app drives it: constraints that freeze its position and rotation, the
// kinematic flag and a velocity. There is no collision solver; what moves a body (a track
// cart, for one) reads the constraints.

#include "engine/core/Codec.h"
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class RigidbodyConstraints {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezePosition = 14,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezeRotation = 112,
  FreezeAll = 126,
};
KIVRA_ENUM_NAMES(RigidbodyConstraints, {"None", RigidbodyConstraints::None},
                 {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
                 {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
                 {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
                 {"FreezePosition", RigidbodyConstraints::FreezePosition},
                 {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
                 {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
                 {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
                 {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
                 {"FreezeAll", RigidbodyConstraints::FreezeAll})

class Rigidbody : public Component {
 public:
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  bool isKinematic = false;
  Vector3 velocity;

  // Any of the position axes frozen.
  bool IsPositionFrozen() const { return (static_cast<int>(constraints) & 14) != 0; }
  void SetConstraints(RigidbodyConstraints value) { constraints = value; }
  RigidbodyConstraints GetConstraints() const { return constraints; }
};

}  // namespace engine
