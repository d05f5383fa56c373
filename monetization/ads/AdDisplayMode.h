#pragma once
// Where the public ad facade shows an ad; the values equal PrepareExperienceAdMode's and are
// passed on unchanged where one is expected.

#include "engine/core/Codec.h"

namespace Zentor {

enum class AdDisplayMode { Current = 0, Normal = 1, VR = 2 };

KIVRA_ENUM_NAMES(AdDisplayMode, {"Current", AdDisplayMode::Current}, {"Normal", AdDisplayMode::Normal},
                 {"VR", AdDisplayMode::VR})

}  // namespace Zentor
