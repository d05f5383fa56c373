/*
 * Gives a renderer its own material copy on demand.
 */
#include "engine/rendering/Renderer.h"

#include "engine/core/Reflect.h"

namespace engine {

void Renderer::SetSharedMaterial(Material* m) {
  sharedMaterial = Ref<Material>(m);
  instance_.reset();
}

Material* Renderer::material() {
  if (!instance_) {
    instance_ = Material::CopyOf(sharedMaterial.get());
    // The shared handle moves to the copy, so GetSharedMaterial() and material() return the same
    // object.
    sharedMaterial = Ref<Material>(instance_.get());
  }
  return instance_.get();
}

KIVRA_REGISTER_COMPONENT(Renderer, engine::Behaviour) { type.Field("sharedMaterial", &Renderer::sharedMaterial); }

}  // namespace engine
