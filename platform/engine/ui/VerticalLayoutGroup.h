#pragma once
// Lays its children out in a column (settings only headless).

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {};

}  // namespace engine
