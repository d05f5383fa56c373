#pragma once
// Which ad the experience-ad scene prepares: for the current display (VR when stereo is on),
// a flat-screen interstitial, or a VR ad.

#include "engine/core/Codec.h"

namespace Zentor {

enum class PrepareExperienceAdMode { Current = 0, Normal = 1, VR = 2 };

KIVRA_ENUM_NAMES(PrepareExperienceAdMode, {"Current", PrepareExperienceAdMode::Current},
                 {"Normal", PrepareExperienceAdMode::Normal}, {"VR", PrepareExperienceAdMode::VR})

}  // namespace Zentor
