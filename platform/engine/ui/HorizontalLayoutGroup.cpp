/*
 * Registers the row group with an empty body, as it adds no settings.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/Reflect.h"

namespace engine {

KIVRA_REGISTER_COMPONENT(HorizontalLayoutGroup, engine::HorizontalOrVerticalLayoutGroup) {}

}  // namespace engine
