#pragma once
// A UI ad badge. No badge ad exists in this build: when its scene starts the badge deactivates
// its own object. A sprite attached to it shows in `imgBadge` in white and marks it loaded.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/resources/Sprite.h"
#include "engine/resources/Texture2D.h"
#include "engine/ui/Image.h"

namespace Zentor {

class UIBadgeAd : public engine::Behaviour {
 public:
  bool autoDisableNoFill = true;
  engine::Ref<engine::Image> imgBadge;
  bool _loaded = false;
  engine::Ref<engine::Texture2D> _defaultTexture;

  void Start() override;

  void OnAttachSprite(engine::Sprite* sprite);
  void Init() {}
  void OnClick() {}
};

}  // namespace Zentor
