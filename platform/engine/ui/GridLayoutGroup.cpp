/*
 * Registers the grid group's settings by name for reflection. The constraint count goes through
 * its getter and setter, so the lower bound also holds for values set by name.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/Reflect.h"

namespace engine {

KIVRA_REGISTER_COMPONENT(GridLayoutGroup, engine::LayoutGroup) {
  type.Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::SetConstraintCount);
}

}  // namespace engine
