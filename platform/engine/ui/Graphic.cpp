/*
 * Applies colour changes directly to the stored colour and looks up the transform and canvas that
 * a graphic belongs to.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
  // Channels that are not selected keep their value: with useAlpha false, a half-transparent
  // graphic stays half-transparent.
  if (useRGB) {
    color.r = targetColor.r;
    color.g = targetColor.g;
    color.b = targetColor.b;
  }
  if (useAlpha) color.a = targetColor.a;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) { color.a = alpha; }

// Null when the object has a plain Transform, so callers must check.
RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

KIVRA_REGISTER_COMPONENT(Graphic, engine::Behaviour) {
  type.Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Field("material", &Graphic::material);
}

}  // namespace engine
