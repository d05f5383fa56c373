#pragma once
// The lighting pipeline a camera asks for; nothing is drawn here, the choice is kept as state.

#include "engine/core/Codec.h"

namespace engine {

enum class RenderingPath {
  UsePlayerSettings = -1,
  VertexLit = 0,
  Forward = 1,
  DeferredLighting = 2,
  DeferredShading = 3,
};

KIVRA_ENUM_NAMES(RenderingPath, {"UsePlayerSettings", RenderingPath::UsePlayerSettings},
                 {"VertexLit", RenderingPath::VertexLit}, {"Forward", RenderingPath::Forward},
                 {"DeferredLighting", RenderingPath::DeferredLighting},
                 {"DeferredShading", RenderingPath::DeferredShading})

}  // namespace engine
