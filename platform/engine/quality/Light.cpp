/*
 * Registers the light component with the engine's reflection, as a Behaviour with its kind,
 * colour, intensity and shadow mode.
 */
#include "engine/quality/Light.h"

#include "engine/core/MathCodecs.h"
#include "engine/core/Reflect.h"

namespace engine {

KIVRA_REGISTER_COMPONENT(Light, engine::Behaviour) {
  type.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("shadows", &Light::shadows);
}

}  // namespace engine
