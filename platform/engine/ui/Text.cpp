/*
 * Registers the text label with the reflection system as a kind of Graphic, binding its public
 * members and SetText to names.
 */
#include "engine/ui/Text.h"

#include "engine/core/Reflect.h"

namespace engine {

KIVRA_REGISTER_COMPONENT(Text, engine::Graphic) {
  // The quoted names are separate from the C++ ones: renaming a member must leave its string
  // alone, or data and callers using the old name stop matching.
  type.Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("alignByGeometry", &Text::alignByGeometry)
      .Field("supportRichText", &Text::supportRichText)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
      .Field("resizeTextMinSize", &Text::resizeTextMinSize)
      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Method("SetText", &Text::SetText);
}

}  // namespace engine
