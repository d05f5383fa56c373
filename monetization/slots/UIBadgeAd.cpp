/*
 * Hides the badge's object at start and stores a sprite handed to it later; attaching a sprite
 * does not activate the object again.
 */
#include "monetization/slots/UIBadgeAd.h"

#include "engine/core/Reflect.h"
#include "engine/math/Color.h"

namespace Zentor {

void UIBadgeAd::Start() { gameObject()->SetActive(false); }

void UIBadgeAd::OnAttachSprite(engine::Sprite* sprite) {
  if (engine::Image* image = imgBadge.get()) {
    image->sprite = engine::Ref<engine::Sprite>(sprite);
    image->color = engine::Color::white;
  }
  // Set even when imgBadge is empty, so the flag says that a sprite was handed over, not that an
  // image displays it.
  _loaded = true;
}

KIVRA_REGISTER_COMPONENT(UIBadgeAd, engine::Behaviour) {
  type.Field("autoDisableNoFill", &UIBadgeAd::autoDisableNoFill)
      .Field("imgBadge", &UIBadgeAd::imgBadge)
      .Field("_loaded", &UIBadgeAd::_loaded)
      .Field("_defaultTexture", &UIBadgeAd::_defaultTexture)
      .Method("OnAttachSprite", &UIBadgeAd::OnAttachSprite)
      .Method("Init", &UIBadgeAd::Init)
      .Method("OnClick", &UIBadgeAd::OnClick);
}

}  // namespace Zentor
