#pragma once
// The base of the layout groups: padding inside the group's rectangle and where the children
// sit in it. Only the settings are kept; nothing is laid out headless.

#include "engine/core/Behaviour.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class LayoutGroup : public Behaviour {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

 protected:
  LayoutGroup() = default;
};

}  // namespace engine
