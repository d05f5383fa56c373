#pragma once
// The settings shared by the horizontal and vertical layout groups: the gap between children,
// whether the group sets the children's sizes, and whether they expand to fill it.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childScaleWidth = false;
  bool childScaleHeight = false;
  bool reverseArrangement = false;

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
};

}  // namespace engine
