/*
 * Registers the column layout with its base type, adding no fields of its own.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/Reflect.h"

namespace engine {

KIVRA_REGISTER_COMPONENT(VerticalLayoutGroup, engine::HorizontalOrVerticalLayoutGroup) {}

}  // namespace engine
