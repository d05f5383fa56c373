#pragma once
// A rectangle of a texture used by images: the area in pixels, the pivot (normalised within
// that area, (0.5, 0.5) the centre), how many pixels make one world unit, and the border that
// sliced images keep unstretched (left, bottom, right, top in pixels).
//
// Sprites come from resources ({"type": "Sprite", "texture": "ui/Atlas", "rect": {...}}) or from
// Sprite::Create, which hands back a sprite owned by the running engine.

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Texture2D.h"

namespace engine {

class Sprite : public Asset {
 public:
  // None (with an error logged) when the texture is missing, the rectangle does not lie
  // inside it or the pixels per unit are not positive.
  static Sprite* Create(Texture2D* texture, const Rect& rect, const Vector2& pivot = Vector2(0.5f, 0.5f),
                        float pixelsPerUnit = 100.0f);

  Ref<Texture2D> texture;
  Rect rect;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100.0f;
  Vector4 border;
};

}  // namespace engine
