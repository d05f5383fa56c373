#pragma once
// A texture cameras render into: a pixel size and the bits of its depth buffer. Nothing is
// allocated or drawn; the sizes are what code and tests read. Made in code (the owner keeps it)
// or authored as a resource ({"type": "RenderTexture", "width": 512, ...}).

#include "engine/resources/Asset.h"

namespace engine {

class RenderTexture : public Asset {
 public:
  RenderTexture() = default;
  // Sizes below 1 become 1; a depth other than 0, 16, 24 or 32 becomes 24.
  RenderTexture(int width, int height, int depth);

  int width = 256;
  int height = 256;
  int depth = 24;
};

}  // namespace engine
