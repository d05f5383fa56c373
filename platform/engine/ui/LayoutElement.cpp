/*
 * Registers the element's layout settings by name. They are plain members with no setter, so the
 * -1 that marks a size as unset is handled like any other number.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Reflect.h"

namespace engine {

KIVRA_REGISTER_COMPONENT(LayoutElement, engine::Behaviour) {
  type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
      .Field("minWidth", &LayoutElement::minWidth)
      .Field("minHeight", &LayoutElement::minHeight)
      .Field("preferredWidth", &LayoutElement::preferredWidth)
      .Field("preferredHeight", &LayoutElement::preferredHeight)
      .Field("flexibleWidth", &LayoutElement::flexibleWidth)
      .Field("flexibleHeight", &LayoutElement::flexibleHeight)
      .Field("layoutPriority", &LayoutElement::layoutPriority);
}

}  // namespace engine
