/*
 * Holds four whole-number edge widths, adds them up per axis and names them for encoding. A left
 * of 5 and a right of 10 give a horizontal total of 15.
 */
#pragma once
// Padding around a layout group's children, in pixels.

#include "engine/core/Codec.h"

namespace engine {

struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }

  static void Describe(StructBuilder<RectOffset>& b) {
    b.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
  }

  friend bool operator==(const RectOffset&, const RectOffset&) = default;
};

}  // namespace engine
