#pragma once
// Lays its children out in a row (settings only headless).

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {};

}  // namespace engine
