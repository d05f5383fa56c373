/*
 * Registers the sphere's texture and scale by name; Activate360Background in
 * ExperienceAdSceneManager sets both directly.
 */
#include "monetization/adservice/SphereMaterial.h"

#include "engine/core/MathCodecs.h"
#include "engine/core/Reflect.h"

namespace Zentor {

KIVRA_REGISTER_COMPONENT(SphereMaterial, engine::Behaviour) {
  type.Field("mainTexture", &SphereMaterial::mainTexture).Field("mainTextureScale", &SphereMaterial::mainTextureScale);
}

}  // namespace Zentor
