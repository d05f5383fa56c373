#pragma once
// The surface of the experience-ad scene's background sphere: the texture it shows and the
// texture's scale (how often it repeats). Nothing is drawn; the values are what tests read.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/resources/Texture2D.h"

namespace Zentor {

class SphereMaterial : public engine::Behaviour {
 public:
  engine::Ref<engine::Texture2D> mainTexture;
  engine::Vector2 mainTextureScale{1.0f, 1.0f};
};

}  // namespace Zentor
