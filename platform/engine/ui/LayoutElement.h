#pragma once
// Sizes a layout group should give this element; -1 leaves a size to the element's content.

#include "engine/core/Behaviour.h"

namespace engine {

class LayoutElement : public Behaviour {
 public:
  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
  int layoutPriority = 1;
};

}  // namespace engine
