#pragma once
// The tints a selectable's target graphic takes in each of its states, with the engine's
// default block: white, light grey when highlighted or selected, grey when pressed, and
// half-transparent grey when disabled.

#include "engine/core/Codec.h"
#include "engine/core/MathCodecs.h"
#include "engine/math/Color.h"

namespace engine {

struct ColorBlock {
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlightedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
  Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
  Color selectedColor{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
  Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
  float colorMultiplier = 1.0f;
  float fadeDuration = 0.1f;

  static ColorBlock defaultColorBlock() { return ColorBlock{}; }

  static void Describe(StructBuilder<ColorBlock>& b) {
    b.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
  }
};

}  // namespace engine
