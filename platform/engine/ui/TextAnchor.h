/*
 * Defines nine positions, three rows of three columns, and their text names.
 */
#pragma once
// Where text, or a layout group's children, sit inside their rectangle.

#include "engine/core/Codec.h"

namespace engine {

// Numbered row by row from the top, so a value is row * 3 + column: MiddleRight is 1 * 3 + 2 = 5.
// Inserting or reordering entries breaks that pattern and changes stored numbers.
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

KIVRA_ENUM_NAMES(TextAnchor, {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
                 {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
                 {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
                 {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
                 {"LowerRight", TextAnchor::LowerRight})

}  // namespace engine
