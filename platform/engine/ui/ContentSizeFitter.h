#pragma once
// Sizes its rectangle to its content's minimum or preferred size, per axis (settings only).

#include "engine/core/Behaviour.h"
#include "engine/core/Codec.h"

namespace engine {

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
KIVRA_ENUM_NAMES(FitMode, {"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize},
                 {"PreferredSize", FitMode::PreferredSize})

class ContentSizeFitter : public Behaviour {
 public:
  using Mode = FitMode;

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
