#pragma once
// How keyboard and controller navigation leaves a selectable. The event system reads it; the
// explicit targets are used only in Explicit mode.

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"

namespace engine {

class Selectable;

enum class NavigationMode {
  None = 0,
  Horizontal = 1,
  Vertical = 2,
  Automatic = 3,
  Explicit = 4,
};

KIVRA_ENUM_NAMES(NavigationMode, {"None", NavigationMode::None}, {"Horizontal", NavigationMode::Horizontal},
                 {"Vertical", NavigationMode::Vertical}, {"Automatic", NavigationMode::Automatic},
                 {"Explicit", NavigationMode::Explicit})

struct Navigation {
  using Mode = NavigationMode;

  NavigationMode mode = NavigationMode::Automatic;
  bool wrapAround = false;
  Ref<Selectable> selectOnUp;
  Ref<Selectable> selectOnDown;
  Ref<Selectable> selectOnLeft;
  Ref<Selectable> selectOnRight;

  static Navigation defaultNavigation() { return Navigation{}; }

  static void Describe(StructBuilder<Navigation>& b);
};

}  // namespace engine
