#pragma once
// A renderer as state: whether it is enabled, its shared material and, once code asks for
// `material()`, a copy of its own (the engine's per-renderer material instance). Nothing is
// drawn.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/rendering/Material.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  Ref<Material> sharedMaterial;

  Material* GetSharedMaterial() const { return sharedMaterial.get(); }
  void SetSharedMaterial(Material* m);
  // This renderer's own copy of its shared material, made on first use (an empty material
  // when there is none); setting the shared material drops the copy.
  Material* material();

 private:
  std::unique_ptr<Material> instance_;
};

}  // namespace engine
