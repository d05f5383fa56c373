/*
 * Registers the render texture's fields and corrects constructor arguments: (0, 512, 20) becomes 1
 * by 512 with a depth of 24.
 */
#include "engine/rendering/RenderTexture.h"

#include "engine/core/Reflect.h"

namespace engine {

RenderTexture::RenderTexture(int w, int h, int d)
    : width(w > 0 ? w : 1), height(h > 0 ? h : 1), depth((d == 0 || d == 16 || d == 24 || d == 32) ? d : 24) {}

KIVRA_REGISTER_ASSET(RenderTexture, engine::Asset) {
  type.Field("width", &RenderTexture::width)
      .Field("height", &RenderTexture::height)
      .Field("depth", &RenderTexture::depth);
}

}  // namespace engine
