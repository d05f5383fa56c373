/*
 * Holds the settings of a grid layout, with three enums whose values are paired with names for
 * encoding. The settings are plain public fields except the constraint count, which is private so
 * that writes pass through a setter with a lower bound.
 */
#pragma once
// Lays its children out in a grid of equal cells (settings only headless).

#include "engine/core/Codec.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
KIVRA_ENUM_NAMES(GridCorner, {"UpperLeft", GridCorner::UpperLeft}, {"UpperRight", GridCorner::UpperRight},
                 {"LowerLeft", GridCorner::LowerLeft}, {"LowerRight", GridCorner::LowerRight})

enum class GridAxis { Horizontal = 0, Vertical = 1 };
KIVRA_ENUM_NAMES(GridAxis, {"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical})

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
KIVRA_ENUM_NAMES(GridConstraint, {"Flexible", GridConstraint::Flexible},
                 {"FixedColumnCount", GridConstraint::FixedColumnCount},
                 {"FixedRowCount", GridConstraint::FixedRowCount})

class GridLayoutGroup : public LayoutGroup {
 public:
  using Corner = GridCorner;
  using Axis = GridAxis;
  using Constraint = GridConstraint;

  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{0.0f, 0.0f};
  GridConstraint constraint = GridConstraint::Flexible;
  // Columns or rows with a fixed constraint; at least 1.
  int constraintCount() const { return constraintCount_; }
  // Zero and negative counts become 1: SetConstraintCount(-3) stores 1, while 4 is stored as it
  // is.
  void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

 private:
  // Written only by the setter after this initial 2, so it stays at 1 or more.
  int constraintCount_ = 2;
};

}  // namespace engine
