// The engine's own base types, so that derived types inherit their fields and methods.
#include "engine/core/Behaviour.h"
#include "engine/core/Reflect.h"

namespace engine {

KIVRA_REGISTER_COMPONENT(Component, void) {}

KIVRA_REGISTER_COMPONENT(Behaviour, Component) {
  type.Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
}

}  // namespace engine
