#pragma once
// A texture shown as it is, or the part of it given by uvRect (normalised texture coordinates).

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  Ref<Texture2D> texture;
  Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};

  // Sizes the rectangle to the texture's pixels scaled by the shown part of it.
  void SetNativeSize();
};

}  // namespace engine
