/*
 * Describes the navigation settings as a struct held by value, not as a component; the four
 * targets are references to other selectables.
 */
#include "engine/ui/Navigation.h"

#include "engine/core/RefCodec.h"
#include "engine/ui/Selectable.h"

namespace engine {

void Navigation::Describe(StructBuilder<Navigation>& b) {
  b.Field("mode", &Navigation::mode)
      .Field("wrapAround", &Navigation::wrapAround)
      .Field("selectOnUp", &Navigation::selectOnUp)
      .Field("selectOnDown", &Navigation::selectOnDown)
      .Field("selectOnLeft", &Navigation::selectOnLeft)
      .Field("selectOnRight", &Navigation::selectOnRight);
}

}  // namespace engine
