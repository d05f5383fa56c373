/*
 * Registers the padding and child alignment once, on the base of the layout groups.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Reflect.h"

namespace engine {

KIVRA_REGISTER_COMPONENT(LayoutGroup, engine::Behaviour) {
  type.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace engine
