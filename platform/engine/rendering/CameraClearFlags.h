#pragma once
// What a camera clears its view to before drawing.

#include "engine/core/Codec.h"

namespace engine {

enum class CameraClearFlags {
  Skybox = 1,
  SolidColor = 2,
  Depth = 3,
  Nothing = 4,
};

KIVRA_ENUM_NAMES(CameraClearFlags, {"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor},
                 {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing})

}  // namespace engine
