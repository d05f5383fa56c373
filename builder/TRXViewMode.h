#pragma once
// The builder scene's view modes.

#include "engine/core/Codec.h"

namespace TRX {

enum class TRXViewMode { Editor = 0, Preview = 1, Play = 2, Loading = 3 };
KIVRA_ENUM_NAMES(TRXViewMode, {"Editor", TRXViewMode::Editor}, {"Preview", TRXViewMode::Preview},
                 {"Play", TRXViewMode::Play}, {"Loading", TRXViewMode::Loading})

}  // namespace TRX
