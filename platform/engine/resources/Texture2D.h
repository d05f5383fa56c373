#pragma once
// A texture as the UI sees it: a named image of a given pixel size. Nothing is uploaded or
// drawn; sprites and raw images refer to it by resource name.

#include "engine/resources/Asset.h"

namespace engine {

class Texture2D : public Asset {
 public:
  Texture2D() = default;
  Texture2D(int w, int h);

  int width = 0;
  int height = 0;
};

}  // namespace engine
