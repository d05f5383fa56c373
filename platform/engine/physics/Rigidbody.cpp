/*
 * Registers the body's constraints, kinematic flag and velocity with reflection, along with its
 * position check as a method callable by name.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/MathCodecs.h"
#include "engine/core/Reflect.h"

namespace engine {

KIVRA_REGISTER_COMPONENT(Rigidbody, engine::Component) {
  type.Field("constraints", &Rigidbody::constraints)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("velocity", &Rigidbody::velocity)
      .Method("IsPositionFrozen", &Rigidbody::IsPositionFrozen);
}

}  // namespace engine
