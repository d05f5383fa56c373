/*
 * Registers the raw image and sizes its rectangle to the shown part of the texture.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!texture || !rt) return;
  // A texture 256 pixels wide with a uvRect width of 0.5 gives 128; rounding keeps the size in
  // whole pixels.
  float w = std::round(texture->width * uvRect.width);
  float h = std::round(texture->height * uvRect.height);
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(Vector2(w, h));
}

KIVRA_REGISTER_COMPONENT(RawImage, engine::Graphic) {
  type.Field("texture", &RawImage::texture)
      .Field("uvRect", &RawImage::uvRect)
      .Method("SetNativeSize", &RawImage::SetNativeSize);
}

}  // namespace engine
