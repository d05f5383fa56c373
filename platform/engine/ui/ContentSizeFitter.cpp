/*
 * Registers the component with its two per-axis fit modes and computes no layout.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/Reflect.h"

namespace engine {

KIVRA_REGISTER_COMPONENT(ContentSizeFitter, engine::Behaviour) {
  type.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine
