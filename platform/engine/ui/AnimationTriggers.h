#pragma once
// The clip names a selectable plays in each state when its transition is Animation.

#include <string>

#include "engine/core/Codec.h"

namespace engine {

struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string selectedTrigger = "Selected";
  std::string disabledTrigger = "Disabled";

  static void Describe(StructBuilder<AnimationTriggers>& b) {
    b.Field("normalTrigger", &AnimationTriggers::normalTrigger)
        .Field("highlightedTrigger", &AnimationTriggers::highlightedTrigger)
        .Field("pressedTrigger", &AnimationTriggers::pressedTrigger)
        .Field("selectedTrigger", &AnimationTriggers::selectedTrigger)
        .Field("disabledTrigger", &AnimationTriggers::disabledTrigger);
  }
};

}  // namespace engine
