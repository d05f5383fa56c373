/*
 * Keeps the fill amount in range, fits the rectangle to the shown sprite and registers the image's
 * settings.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Reflect.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float value) {
  // NaN fails every ordered comparison, so it is turned away before the clamp and the old amount
  // stays.
  if (std::isnan(value)) return;
  fillAmount_ = Mathf::Clamp01(value);
}

void Image::SetNativeSize() {
  Sprite* shown = overrideSprite();
  RectTransform* rt = rectTransform();
  // Written as a negated comparison so that NaN is rejected along with zero and negative values,
  // before the division below.
  if (!shown || !rt || !(shown->pixelsPerUnit > 0.0f)) return;
  Canvas* c = canvas();
  float reference = c && c->referencePixelsPerUnit > 0.0f ? c->referencePixelsPerUnit : 100.0f;
  // A sprite 200 pixels wide at 50 pixels per unit, with a reference of 100, has scale 2 and
  // becomes 400 wide.
  float scale = reference / shown->pixelsPerUnit;
  // With both anchors together the parent's size adds nothing, so the size delta is the whole
  // size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(Vector2(shown->rect.width * scale, shown->rect.height * scale));
}

void Image::DescribeType(TypeBuilder<Image>& type) {
  type.Field("sprite", &Image::sprite)
      .Field("overrideSprite", &Image::overrideSprite_)
      .Field("imageType", &Image::type)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("fillCenter", &Image::fillCenter)
      .Field("fillMethod", &Image::fillMethod)
      .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
      .Method("SetNativeSize", &Image::SetNativeSize)
      .Method("SetFillAmount", &Image::SetFillAmount);
}

KIVRA_REGISTER_COMPONENT(Image, engine::Graphic) { Image::DescribeType(type); }

}  // namespace engine
