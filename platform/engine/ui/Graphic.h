#pragma once
// The base of everything a UI shows: a colour, whether pointer rays stop at it, and the name
// of its material. Nothing is drawn; cross-fades take their target at once.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
 public:
  Color color = Color::white;
  bool raycastTarget = true;
  std::string material;

  // Sets the colour's RGB and/or alpha to the target's.
  void CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                      bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  // The object's transform when it is a RectTransform.
  RectTransform* rectTransform() const;
  // The nearest canvas at or above the object.
  Canvas* canvas() const;

 protected:
  Graphic() = default;
};

}  // namespace engine
