#pragma once
// How the gaze input module clicks: by a tap or "Submit" (Click), by looking for the gaze time
// (Gaze), or by looking until a game controller has been used, then by Click for good.

#include "engine/core/Codec.h"

namespace Zentor {

enum class GazeMode { Click = 0, Gaze = 1, GazeIfNoController = 2 };
KIVRA_ENUM_NAMES(GazeMode, {"Click", GazeMode::Click}, {"Gaze", GazeMode::Gaze},
                 {"GazeIfNoController", GazeMode::GazeIfNoController})

}  // namespace Zentor
