#pragma once
// What a scene's VR viewer does with stereo mode when the scene starts.

#include "engine/core/Codec.h"

namespace Zentor {

enum class StartMode { Off = 0, On = 1, KeepCurrent = 2 };

KIVRA_ENUM_NAMES(StartMode, {"Off", StartMode::Off}, {"On", StartMode::On}, {"KeepCurrent", StartMode::KeepCurrent})

}  // namespace Zentor
