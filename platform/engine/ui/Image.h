#pragma once
// A sprite shown plainly, nine-sliced, tiled or partly filled. fillAmount is kept within
// [0, 1]; an override sprite, when set, is shown instead of the sprite.

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
KIVRA_ENUM_NAMES(ImageType, {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Tiled", ImageType::Tiled},
                 {"Filled", ImageType::Filled})

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
KIVRA_ENUM_NAMES(FillMethod, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                 {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180},
                 {"Radial360", FillMethod::Radial360})

class Image : public Graphic {
 public:
  using Type = ImageType;

  Ref<Sprite> sprite;
  // Scene data calls it "imageType": "type" names the component there.
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  bool fillClockwise = true;
  // Which edge or corner the fill starts from; its meaning depends on the fill method.
  int fillOrigin = 0;
  float pixelsPerUnitMultiplier = 1.0f;

  float fillAmount() const { return fillAmount_; }
  // Clamped to [0, 1]; a value that is not a number is ignored.
  void SetFillAmount(float value);

  // The sprite shown: the override when there is one, else the sprite.
  Sprite* overrideSprite() const { return overrideSprite_ ? overrideSprite_.get() : sprite.get(); }
  void SetOverrideSprite(Sprite* s) { overrideSprite_ = Ref<Sprite>(s); }
  bool hasOverrideSprite() const { return static_cast<bool>(overrideSprite_); }

  // Sizes the rectangle to the shown sprite's pixels at the canvas's reference pixels per unit.
  void SetNativeSize();

  static void DescribeType(TypeBuilder<Image>& type);

 private:
  float fillAmount_ = 1.0f;
  Ref<Sprite> overrideSprite_;
};

}  // namespace engine
