#pragma once
// The sprites a selectable's target image shows in each state when it swaps sprites; a state
// without one shows the image's own sprite.

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCodec.h"
#include "engine/resources/Sprite.h"

namespace engine {

struct SpriteState {
  Ref<Sprite> highlightedSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> selectedSprite;
  Ref<Sprite> disabledSprite;

  static void Describe(StructBuilder<SpriteState>& b) {
    b.Field("highlightedSprite", &SpriteState::highlightedSprite)
        .Field("pressedSprite", &SpriteState::pressedSprite)
        .Field("selectedSprite", &SpriteState::selectedSprite)
        .Field("disabledSprite", &SpriteState::disabledSprite);
  }
};

}  // namespace engine
