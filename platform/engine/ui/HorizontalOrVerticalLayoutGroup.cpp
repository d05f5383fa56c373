/*
 * Registers the settings common to the row and column groups, so that both can take them from this
 * base type.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/Reflect.h"

namespace engine {

KIVRA_REGISTER_COMPONENT(HorizontalOrVerticalLayoutGroup, engine::LayoutGroup) {
  // These are bound as plain members with no setter between, so this class neither checks nor
  // clamps a value set by name.
  type.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("childScaleWidth", &HorizontalOrVerticalLayoutGroup::childScaleWidth)
      .Field("childScaleHeight", &HorizontalOrVerticalLayoutGroup::childScaleHeight)
      .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

}  // namespace engine
